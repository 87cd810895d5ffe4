#pragma once

namespace engine {

/// Image file formats the engine decodes.
enum class ImageFileFormat {
    Any,   ///< PNG or JPEG, told apart by the file's signature
    Png,   ///< PNG only
    Jpeg,  ///< JPEG only
};

}  // namespace engine
