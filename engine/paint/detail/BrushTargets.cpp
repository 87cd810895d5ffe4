/*
 * Finds the models whose world box overlaps a padded box around the segment, and hands each
 * activated texture of the group to the caller's paint callback as a PaintSurface. A texture goes
 * through BeginPaint, the callback and MarkPainted in that order, once for each model that carries
 * it. EndPaint waits until every model is done and then runs once per distinct texture.
 */
#include "engine/paint/detail/BrushTargets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/ScratchVector.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/detail/PaintOps.h"
#include "engine/paint/detail/TexelIndex.h"
#include "engine/render/RenderTexture.h"

namespace engine::detail {

int PaintNearby(bool preview, int group, const PaintableModel* only, const Vector3& a, const Vector3& b, float reach,
                const std::function<int(const PaintSurface&)>& paint) {
    // Padding by reach on each axis gives a box, not a capsule: a=(0,0,0), b=(4,0,0), reach 1
    // spans (-1,-1,-1) to (5,1,1). A model near a corner can pass while farther away than reach,
    // so the exact distance test is left to paint.
    const Vector3 lo = Vector3::Min(a, b) - Vector3(reach, reach, reach);
    const Vector3 hi = Vector3::Max(a, b) + Vector3(reach, reach, reach);
    // Copy: painting raises events whose handlers may enable or disable models (or paint again).
    ScratchVector<PaintableModel*> models;
    models->assign(PaintableModel::ActiveModels().begin(), PaintableModel::ActiveModels().end());
    ScratchVector<PaintableTexture*> textures;
    ScratchVector<Ref<PaintableTexture>> touched;
    int changed = 0;
    for (PaintableModel* model : *models) {
        if (only && model != only) continue;
        Paintable* paintable = model->GetPaintable();
        if (!paintable) continue;
        const Bounds box = model->WorldBounds();
        const Vector3 bmin = box.center - box.extents, bmax = box.center + box.extents;
        // Strict comparisons keep a model whose box just touches the query box.
        if (bmax.x < lo.x || bmax.y < lo.y || bmax.z < lo.z || bmin.x > hi.x || bmin.y > hi.y || bmin.z > hi.z)
            continue;
        paintable->PaintableTextures(group, *textures);
        for (PaintableTexture* texture : *textures) {
            if (!texture->IsActivated()) continue;
            PixelBuffer* pixels = texture->BeginPaint(preview);
            if (!pixels) continue;
            PaintSurface surface;
            surface.pixels = pixels;
            surface.original = texture->Original();
            // Without a mask texture the pointer keeps its default, and PaintOps applies full
            // strength when it is null.
            if (const auto mask = texture->MaskTexture()) surface.mask = &mask->CpuPixels();
            const PaintableModel::StrokeTexels texels = model->TexelsFor(pixels->Width(), pixels->Height());
            surface.index = texels.index;
            surface.raster = texels.raster;
            surface.localToWorld = model->GetTransform()->LocalToWorldMatrix();
            surface.worldToLocal = surface.localToWorld.Inverse();
            // Declared inside the loop so that MarkPainted gets only the texels of this surface,
            // not those of an earlier texture.
            RectInt painted;
            surface.touched = &painted;
            changed += paint(surface);
            texture->MarkPainted(painted, preview);
            // Two models can share a texture; it is painted for both but listed here once, so
            // EndPaint is not repeated for it.
            if (std::find(touched->begin(), touched->end(), texture) == touched->end()) touched->emplace_back(texture);
        }
    }
    for (const auto& t : *touched)
        if (PaintableTexture* texture = t.Get()) texture->EndPaint(preview);
    return changed;
}

}  // namespace engine::detail
