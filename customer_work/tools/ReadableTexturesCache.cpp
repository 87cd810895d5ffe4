/*
 * Makes CPU-side copies of textures and hands the same copy out again while it still fits the
 * request. GetOrCreate looks the source up by id, and on a miss ReadableCopy fills a new texture,
 * either from the pixels of a 2D texture or by reading back a render texture. A returned copy is a
 * snapshot: later changes to the source do not reach it.
 */
#include "customer_work/tools/ReadableTexturesCache.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Game {

namespace {
engine::Ref<ReadableTexturesCache>& Current() {
    static engine::Ref<ReadableTexturesCache> cache;
    return cache;
}

std::shared_ptr<engine::Texture2D> ReadableCopy(const std::shared_ptr<engine::Texture>& source,
                                                engine::TextureFormat format) {
    const int w = source->Width(), h = source->Height();
    auto copy = std::make_shared<engine::Texture2D>(w, h, format, false);
    if (auto texture = std::dynamic_pointer_cast<engine::Texture2D>(source)) {
        copy->SetPixels(texture->GetPixels());
    } else if (auto target = std::dynamic_pointer_cast<engine::RenderTexture>(source)) {
        // ReadPixels reads from the active render target, so the source is made active for the
        // read and the previous target put back, or later drawing would land in the source.
        const auto previous = engine::RenderTexture::Active();
        engine::RenderTexture::SetActive(target);
        copy->ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0, false);
        engine::RenderTexture::SetActive(previous);
    }
    copy->Apply(false);
    return copy;
}
}  // namespace

ReadableTexturesCache* ReadableTexturesCache::Instance() {
    if (ReadableTexturesCache* cache = Current().Get()) return cache;
    auto* o = engine::GameObject::Create("ReadableTexturesCache");
    Current() = o->AddComponent<ReadableTexturesCache>();
    return Current().Get();
}

std::shared_ptr<engine::Texture2D> ReadableTexturesCache::GetOrCreate(const std::shared_ptr<engine::Texture>& source,
                                                                      engine::TextureFormat format) {
    if (!source) return nullptr;
    // A new id inserts an empty entry, whose null copy fails the test below and leads to a fresh
    // copy. The key is the id alone, so asking for the same source in another format replaces the
    // stored copy.
    Entry& entry = _originalToReadableTexture[source->Id()];
    if (entry.copy && !entry.copy->IsDestroyed() && entry.format == format && !entry.source.expired())
        return entry.copy;
    auto copy = ReadableCopy(source, format);
    copy->SetName(source->Name() + "_ReadableCopy_" + std::to_string(copy->Id()));
    entry = {source, format, copy};
    return copy;
}

void ReadableTexturesCache::OnDestroyed() {
    // Copies are destroyed explicitly because callers may still share ownership, and clearing the
    // map alone would not end those.
    for (auto& [id, entry] : _originalToReadableTexture)
        if (entry.copy) entry.copy->Destroy();
    _originalToReadableTexture.clear();
}

}  // namespace Game
