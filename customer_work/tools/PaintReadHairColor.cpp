/*
 * Turns hit lines into colour readings of the surface they meet. A request stores a ray; the ray
 * is cast at once if no cool-down runs, otherwise by OnFrame when it ends. A hit leads to one
 * asynchronous read per texture, and Completed stores the bytes and raises onColor. The timer and
 * the count of reads in flight together limit the rate: no new hit is handled until all reads of
 * the last one have returned.
 */
#include "customer_work/tools/PaintReadHairColor.h"

#include <algorithm>

#include "customer_work/tools/ReadableTexturesCache.h"
#include "engine/core/ScratchVector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableModel.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Game {

PaintReadHairColor::PaintReadHairColor() = default;
PaintReadHairColor::~PaintReadHairColor() = default;

engine::TextureFormat PaintReadHairColor::FormatFor(int bits) {
    switch (std::clamp(bits, 1, 3)) {
        case 1:
            return engine::TextureFormat::R8;
        case 2:
            return engine::TextureFormat::RG16;
        default:
            return engine::TextureFormat::RGB24;
    }
}

// The cast cuts towards zero: in a texture 4 wide, u = 0.99 gives 3.96 and so column 3. The inner
// max keeps the upper bound at 0 for an empty texture, since std::clamp needs ordered bounds.
std::array<int, 2> PaintReadHairColor::TexelOf(engine::Vector2 uv, int width, int height) {
    // u = 1 (and v = 1) would land one texel past the edge: clamp into the texture.
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(width)), 0, std::max(width - 1, 0));
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(height)), 0, std::max(height - 1, 0));
    return {x, y};
}

// The channel count and format are fixed here; changing bitsAmount later has no effect on reads.
void PaintReadHairColor::OnStarted() {
    if (bitsAmount < 1 || bitsAmount > 3)
        engine::Log::Warning("PaintReadHairColor on " + GetGameObject()->Name() + ": bitsAmount " +
                                     std::to_string(bitsAmount) + " is outside 1 to 3; it is clamped",
                             this);
    _bits = std::clamp(bitsAmount, 1, 3);
    _textureFormat = FormatFor(_bits);
    // The material mode reads into buffer 0, so one buffer must exist from the start.
    _pixelBuffers.assign(1, {});
}

// A ray still waiting is not read after re-enabling: OnFrame ignores a negative timer, and the
// next request overwrites the ray first.
void PaintReadHairColor::OnDisabled() { recalculateTimer = -1.0f; }

void PaintReadHairColor::HandleHitLine(engine::Vector3 fromPos, engine::Vector3 toPos) {
    engine::Vector3 direction = toPos - fromPos;
    const float length = direction.Magnitude();
    // Points closer than 1e-5 give a zero direction instead of a division by almost nothing.
    direction = length > 1e-5f ? direction / length : engine::Vector3::Zero();
    scheduledRay = {fromPos, direction};
    scheduledRayExists = true;
    if (recalculateTimer >= 0.0f) return;
    HandleScheduledHit();
}

void PaintReadHairColor::HandleHitLine(bool isPreview, int, float, int, engine::Vector3, engine::Vector3,
                                       engine::Quaternion, bool) {
    if (isPreview) return;
    const engine::Transform* from = fromPoint.Get();
    const engine::Transform* to = toPoint.Get();
    if (!from || !to) return;
    HandleHitLine(from->Position(), to->Position());
}

void PaintReadHairColor::OnFrame() {
    if (recalculateTimer < 0.0f) return;
    recalculateTimer -= engine::Time::DeltaTime();
    if (recalculateTimer <= 0.0f) HandleScheduledHit();
}

void PaintReadHairColor::HandleScheduledHit() {
    if (IsHandling()) {
        // The cool-down stops until the read completes; the next request is then handled at once.
        recalculateTimer = -1.0f;
        return;
    }
    if (scheduledRayExists) {
        scheduledRayExists = false;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(scheduledRay.origin, scheduledRay.direction, hit, raycastDistance, layers))
            HandleHit(hit);
    }
    // The cool-down restarts even after a miss or without a ray, so the timer keeps cycling. A
    // request that arrives in mid-cycle therefore waits, even if nothing was read before it.
    recalculateTimer = recalculateTime;
}

void PaintReadHairColor::HandleHit(const engine::RaycastHit& hit) {
    if (IsHandling() || !hit.collider) return;
    engine::PaintableModel* model = hit.collider->GetComponentInParent<engine::PaintableModel>();
    if (!model) return;
    const engine::Vector2 uv = hit.TextureCoord();
    if (textureSource == TextureSource::PaintableTexture) {
        engine::Paintable* paintable = model->GetPaintable();
        if (!paintable) return;
        engine::ScratchVector<engine::PaintableTexture*> textures;
        paintable->PaintableTextures(group, *textures);
        // The list only grows, so a buffer index held by a read always stays valid.
        if (_pixelBuffers.size() < textures->size()) _pixelBuffers.resize(textures->size());
        // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0
        // without wrapping.
        for (std::size_t i = textures->size(); i-- > 0;)
            if (auto current = (*textures)[i]->Current()) ReadTexel(current, uv, i);
        return;
    }
    // The readable copy is kept while hits stay on the same model, so a changed materialSlot is
    // noticed only after another model was hit.
    if (_lastUsedModel.Get() != model) {
        _targetMaterialTexture.reset();
        _lastUsedModel = model;
    }
    if (!_targetMaterialTexture) {
        const engine::Renderer* renderer = model->GetComponent<engine::Renderer>();
        const auto material = renderer ? renderer->SharedMaterial() : nullptr;
        if (!material) return;
        ReadableTexturesCache* cache = ReadableTexturesCache::Instance();
        _targetMaterialTexture = cache->GetOrCreate(material->GetTexture(materialSlot), _textureFormat);
        if (!_targetMaterialTexture) return;
    }
    ReadTexel(_targetMaterialTexture, uv, 0);
}

void PaintReadHairColor::ReadTexel(const std::shared_ptr<engine::Texture>& texture, engine::Vector2 uv,
                                   std::size_t buffer) {
    const auto [x, y] = TexelOf(uv, texture->Width(), texture->Height());
    // Counted before the request is made, and taken back in Completed.
    ++_inFlight;
    engine::Ref<PaintReadHairColor> self(this);
    engine::AsyncGPUReadback::Request(texture, x, 1, y, 1, 0, 1, _textureFormat,
                                      [self, buffer](const engine::AsyncGPUReadbackRequest& request) {
                                          // A reader destroyed meanwhile no longer hears of its reads.
                                          if (PaintReadHairColor* reader = self.Get())
                                              reader->Completed(buffer, request.HasError(), request.GetData());
                                      });
}

void PaintReadHairColor::Completed(std::size_t buffer, bool error, const std::vector<std::uint8_t>& data) {
    // The count drops before the error check; otherwise a failed read would leave IsHandling true
    // and block every later hit.
    _inFlight = std::max(_inFlight - 1, 0);
    if (error || buffer >= _pixelBuffers.size() || data.size() < static_cast<std::size_t>(_bits)) return;
    auto& pixel = _pixelBuffers[buffer];
    // Only the channels read are copied and the rest are reported as 0: with one channel, a byte
    // of 204 becomes (0.8, 0, 0, 1).
    std::copy_n(data.begin(), _bits, pixel.begin());
    // The project renders in gamma space, so the bytes are the colour as painted.
    color = {pixel[0] / 255.0f, _bits >= 2 ? pixel[1] / 255.0f : 0.0f, _bits == 3 ? pixel[2] / 255.0f : 0.0f, 1.0f};
    onColor.Invoke(color);
}

}  // namespace Game
