#pragma once

#include <filesystem>

namespace salon::app {

/// Renders the scene's main camera now and writes the picture as an opaque PNG; used by `salon --screenshot`.
class Screenshot {
public:
    /// Draws Camera::Main() into its target texture, or into a screen-sized one when it has none, and writes
    /// the PNG to file atomically (a failed write leaves no partial picture).
    /// Returns false with a logged error when there is no main camera or the file cannot be written.
    static bool Capture(const std::filesystem::path& file);
};

}  // namespace salon::app
