/*
 * Shows, hides and tints an outline by walking the list of baked views and skipping references
 * that no longer resolve. Tinting goes through a MaterialCloner on each view, added at the first
 * tint, so the shared source material keeps its colour.
 */
#include "customer_work/feedback/QelOutline.h"

#include "customer_work/feedback/QelOutlineMesh.h"  // the authoring record of the views
#include "core/utils/MaterialCloner.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"

namespace Game {

void QelOutline::SetActive(bool isActive) {
    if (bakedOutlineViews.empty()) {
        engine::Log::Warning(NotBakedWarning, this);
        return;
    }
    for (const auto& view : bakedOutlineViews)
        if (engine::GameObject* o = view.Get()) o->SetActive(isActive);
}

void QelOutline::SetColor(const engine::Color& color) {
    for (const auto& view : bakedOutlineViews) {
        engine::GameObject* o = view.Get();
        if (!o) continue;
        auto* cloner = o->GetComponent<MaterialCloner>();
        if (!cloner) cloner = o->AddComponent<MaterialCloner>();
        if (!cloner->IsReady() || !cloner->MaterialClone()) continue;
        cloner->MaterialClone()->SetColor(OutlineColorProperty, color);
    }
}

bool QelOutline::IsShown() const {
    for (const auto& view : bakedOutlineViews)
        if (const engine::GameObject* o = view.Get()) return o->ActiveSelf();
    return false;
}

}  // namespace Game
