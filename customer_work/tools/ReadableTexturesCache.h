#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class Texture;
class Texture2D;
}  // namespace engine

namespace Game {

/// Process-wide cache of CPU-readable copies of textures, one per source texture and format, made on first use and
/// kept by the cache's own scene object ("ReadableTexturesCache"). Sources are held weakly: a copy whose source was
/// destroyed is made again when asked for the new one.
class ReadableTexturesCache : public engine::MonoBehaviour {
public:
    /// The one cache, created on first use.
    static ReadableTexturesCache* Instance();
    /// The readable copy of source in format (source's size, no mip maps); null for a null source.
    std::shared_ptr<engine::Texture2D> GetOrCreate(const std::shared_ptr<engine::Texture>& source,
                                                   engine::TextureFormat format);
    /// Copies held.
    std::size_t Count() const { return _originalToReadableTexture.size(); }

protected:
    void OnDestroyed() override;

private:
    struct Entry {
        std::weak_ptr<engine::Texture> source;
        engine::TextureFormat format = engine::TextureFormat::RGBA32;
        std::shared_ptr<engine::Texture2D> copy;
    };
    std::unordered_map<std::uint64_t, Entry> _originalToReadableTexture;  // by the source's asset id
};

}  // namespace Game
