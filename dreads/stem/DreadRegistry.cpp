/*
 * Keeps the lists of live characters, stems, colliders, grow surfaces and mask mergers, and
 * redraws the grow mask when stems or mergers come or go. Such a change only sets a flag, and the
 * next late frame repaints once however many changes came before it. The lists hold plain pointers
 * and own nothing, so whoever registers must deregister before it is destroyed. ReadHairValues
 * stands apart from this and samples the hair's colour and height under a point.
 */
#include "dreads/stem/DreadRegistry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "customer_work/tools/ReadableTexturesCache.h"
#include "dreads/set/DreadCharacter.h"
#include "dreads/stem/DreadStem.h"
#include "dreads/tools/DreadGrowSurface.h"
#include "dreads/tools/DreadMaskTextureMerger.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableModel.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Game {

namespace {
// Erases the first match and keeps the order of the rest. An item that is not listed changes
// nothing, and one registered twice has to be removed twice.
template <class T>
void RemoveFirst(std::vector<T*>& list, T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}
}  // namespace

// In linear colour space 0.5 becomes about 0.22; otherwise the value passes through unchanged.
float DreadGamma(float x) {
    return engine::Graphics::ActiveColorSpace() == engine::ColorSpace::Linear ? std::pow(x, 2.2f) : x;
}

DreadRegistry* DreadRegistry::RequireInstance() {
    if (auto* registry = Instance()) return registry;
    throw std::runtime_error("DreadRegistry instance is not available.");
}

void DreadRegistry::RegisterCharacter(DreadCharacter* c) { _characters.push_back(c); }
void DreadRegistry::DeregisterCharacter(DreadCharacter* c) { RemoveFirst(_characters, c); }
void DreadRegistry::RegisterStem(DreadStem* s) {
    _stems.push_back(s);
    _isDreadGrowMaskDirty = true;
}
void DreadRegistry::DeregisterStem(DreadStem* s) {
    RemoveFirst(_stems, s);
    _isDreadGrowMaskDirty = true;
}
void DreadRegistry::RegisterCollider(DreadSphereCollider* c) { _colliders.push_back(c); }
void DreadRegistry::DeregisterCollider(DreadSphereCollider* c) { RemoveFirst(_colliders, c); }
void DreadRegistry::RegisterGrowSurface(DreadGrowSurface* s) { _growSurface.push_back(s); }
void DreadRegistry::DeregisterGrowSurface(DreadGrowSurface* s) { RemoveFirst(_growSurface, s); }
void DreadRegistry::RegisterDreadMaskMerger(DreadMaskTextureMerger* m) {
    _maskMergers.push_back(m);
    _isDreadGrowMaskDirty = true;
}
void DreadRegistry::DeregisterDreadMaskMerger(DreadMaskTextureMerger* m) {
    RemoveFirst(_maskMergers, m);
    _isDreadGrowMaskDirty = true;
}

// Asks the characters in the order they registered, and the first that contains the surface wins.
// A surface without an owner, or null if no character claims it, ends in an exception and not in a
// null result.
DreadCharacter* DreadRegistry::FindDreadCharacter(const DreadGrowSurface* surface) const {
    for (DreadCharacter* character : _characters)
        if (character->CheckContainsGrowSurface(surface)) return character;
    throw std::runtime_error("Cannot find a DreadCharacter owner of the " +
                             (surface ? surface->GetGameObject()->Name() : std::string("(none)")));
}

std::vector<DreadStem*>& DreadRegistry::TmpStemList() {
    static std::vector<DreadStem*> list = [] {
        std::vector<DreadStem*> l;
        l.reserve(32);
        return l;
    }();
    return list;
}

// The result is one shared static list that the next call clears and refills, so copy it if it
// must outlast that. Without a registry it is empty.
const std::vector<DreadStem*>& DreadRegistry::CollectCharacterDreads(const DreadCharacter* character) {
    auto& list = TmpStemList();
    list.clear();
    if (auto* registry = Instance())
        for (DreadStem* stem : registry->_stems)
            if (stem->GetDreadCharacter() == character) list.push_back(stem);
    return list;
}

void DreadRegistry::OnLateFrame() {
    if (!_isDreadGrowMaskDirty) return;
    // Lowered before the painting, so that a change reported while it runs is kept for the next
    // late frame.
    _isDreadGrowMaskDirty = false;
    ++_growMaskRedraws;
    // Every mask is cleared before any stem paints, otherwise clearing a later merger could wipe
    // fresh dots. The composites are invalidated last, once all the dots are in.
    for (DreadMaskTextureMerger* merger : _maskMergers) merger->ClearDreadMask();
    for (DreadStem* stem : _stems) stem->PaintDreadGrowMask();
    for (DreadMaskTextureMerger* merger : _maskMergers) merger->InvalidateCompositeMask();
}

// Returns false, with white and a height of 0, when nothing paintable is hit. Throws when the
// model is paintable but lacks a current texture of either hair group.
bool DreadRegistry::ReadHairValues(engine::Vector3 position, engine::Vector3 normal, engine::Color& color,
                                   float& height) const {
    color = engine::Color(1, 1, 1, 1);
    height = 0.0f;
    const engine::Vector3 direction = normal.Magnitude() <= 1e-5f ? engine::Vector3::Zero() : -normal.Normalized();
    engine::RaycastHit hit;
    // Starts 0.1 out along the normal and reaches 0.2 back, so with a unit normal it finds hair up
    // to 0.1 on either side of the position.
    if (!engine::Physics::Raycast(position + normal * 0.1f, direction, hit, 0.2f, paintHairLayers)) return false;
    engine::GameObject* hitObject = hit.collider->GetGameObject();
    auto* model = hitObject->GetComponentInParent<engine::PaintableModel>();
    if (!model || !model->GetPaintable()) {
        // Any collider on the hair layers can be under a posed tip, and the stems ask every frame: a miss, reported
        // once per collider.
        if (_reportedNonPaintColliders.insert(hit.collider->GetInstanceID()).second)
            engine::Log::Error("Cannot find the paintable model of the " + hitObject->Name() + " hit target.");
        return false;
    }
    const engine::Vector2 uv = hit.TextureCoord();
    bool hasColor = false, hasHeight = false;
    float h = 0.0f;
    for (engine::PaintableTexture* texture : model->GetPaintable()->PaintableTextures()) {
        const auto current = texture->Current();
        if (!current) continue;
        const auto& pixels = current->CpuPixels();
        // A uv of 1 on a texture 256 wide gives 256, one past the last column, which GetClamped
        // brings back to the edge.
        const int x = static_cast<int>(uv.x * pixels.Width()), y = static_cast<int>(uv.y * pixels.Height());
        if (!hasColor && texture->Group() == paintGroupHairColor) {
            color = pixels.GetClamped(x, y);
            hasColor = true;
        } else if (!hasHeight && texture->Group() == paintGroupHairHeight) {
            h = DreadGamma(pixels.GetClamped(x, y).r);
            hasHeight = true;
        }
        if (hasColor && hasHeight) break;
    }
    if (!hasColor || !hasHeight)
        throw std::runtime_error(
                "Reading the hair colour and height from the paintable textures "
                "failed. Is a required paintable "
                "texture group missing?");
    // The mask is optional: without a renderer, material, mask texture or readable copy the factor
    // stays 1 and the painted height counts in full.
    float m = 1.0f;
    if (auto* renderer = model->GetComponent<engine::Renderer>(); renderer && renderer->SharedMaterial())
        if (auto mask = renderer->SharedMaterial()->GetTexture(hairMaskHeightMatSlot))
            if (auto readable = ReadableTexturesCache::Instance()->GetOrCreate(mask, engine::TextureFormat::R8))
                m = DreadGamma(readable->CpuPixels().SampleBilinear(uv.x, uv.y, false).r);
    // A painted height of 0.5 under a mask of 0.8 gives 0.04.
    height = h * m * 0.1f;
    return true;
}

}  // namespace Game
