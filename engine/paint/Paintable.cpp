/*
 * Activates the paintable textures on its object once, then prepares texel indices for the models
 * that belong to it. Textures go first because the index sizes come from their current render
 * textures. The remaining methods look up textures by group and keep the list of extra renderers.
 */
#include "engine/paint/Paintable.h"

#include "engine/core/GameObject.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

void Paintable::Activate() {
    if (_activated) return;
    // Set before the work starts, so a nested call during activation returns at once.
    _activated = true;
    for (PaintableTexture* t : PaintableTextures()) t->Activate();
    // Texel indices build on the job system from now on, so the first stroke does not wait for them.
    for (PaintableModel* model : ActiveModels())
        if (model->GetPaintable() == this) PrepareIndices(*model);
    // The loop covers active models only, so a paintable that is not enabled prepares its own
    // indices here.
    if (!IsActiveAndEnabled()) PrepareIndices(*this);
    OnActivated.Invoke();
}

void Paintable::PrepareIndices(const PaintableModel& model) const {
    // A texture with no current render texture has no size to prepare for and is skipped.
    for (PaintableTexture* t : PaintableTextures())
        if (const auto rt = t->Current()) model.PrepareIndex(rt->Width(), rt->Height());
}

std::vector<PaintableTexture*> Paintable::PaintableTextures() const { return GetComponents<PaintableTexture>(); }

std::vector<PaintableTexture*> Paintable::PaintableTextures(int group) const {
    std::vector<PaintableTexture*> out;
    PaintableTextures(group, out);
    return out;
}

void Paintable::PaintableTextures(int group, std::vector<PaintableTexture*>& out) const {
    GetComponents(out);
    // Filters the caller's vector in place, so a caller can reuse one buffer between hits.
    std::erase_if(out, [group](const PaintableTexture* t) { return t->Group() != group; });
}

std::vector<Renderer*> Paintable::OtherRenderers() const {
    std::vector<Renderer*> out;
    for (const auto& r : _otherRenderers)
        if (Renderer* p = r.Get()) out.push_back(p);
    return out;
}

void Paintable::AddOtherRenderer(Renderer* renderer) {
    // Null is ignored, while adding the same renderer twice lists it twice.
    if (renderer) _otherRenderers.emplace_back(renderer);
}

}  // namespace engine
