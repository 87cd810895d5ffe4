#pragma once

#include <memory>

#include "engine/render/TextureFormat.h"

namespace engine {
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace Game {

/// Temporary render textures and CPU-readable copies of them.
class TextureHelper {
public:
    /// A temporary render texture with sRGB reads and writes; release it with RenderTexture::ReleaseTemporary.
    static std::shared_ptr<engine::RenderTexture> GetRenderTexture(int width, int height, int depth,
                                                                   engine::RenderTextureFormat format,
                                                                   int antiAliasing);
    /// A CPU texture of the render texture's size in format (sRGB), filled by reading the render texture while it
    /// is the active target (the previous one is restored), optionally releasing the temporary, then applied
    /// with the wrap mode.
    static std::shared_ptr<engine::Texture2D> GetReadableCopy(
            const std::shared_ptr<engine::RenderTexture>& renderTexture, engine::TextureWrapMode wrapMode,
            engine::TextureFormat format, bool mipMaps, bool releaseOriginalTex);
};

}  // namespace Game
