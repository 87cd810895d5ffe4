#pragma once

#include <memory>

namespace engine {
class Texture;
class Texture2D;
}  // namespace engine

/// Texture helpers.
class TextureExtensions {
public:
    /// A readable, uncompressed RGBA copy of source made through a temporary render texture (linear reads
    /// and writes, so no colour-space conversion); the caller owns it. Null for a null source.
    static std::shared_ptr<engine::Texture2D> Decompress(const std::shared_ptr<engine::Texture>& source);
};
