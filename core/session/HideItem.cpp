/*
 * Hides and shows an object by its active flag or by the renderers and canvases collected on the
 * first SetVisible call. Later calls reuse those lists, so components added afterwards are not
 * managed.
 */
#include "core/session/HideItem.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace Game {

void HideItem::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // Switching the whole object needs no component lists.
    if (hideStrategy != HideStrategy::DisableComponents) return;
    LoadRenderers();
    LoadCanvases();
}

void HideItem::LoadRenderers() {
    _renderers.clear();
    for (engine::Renderer* r : CollectComponents<engine::Renderer>())
        if (r->Enabled()) _renderers.emplace_back(r);  // renderers off at this moment stay untouched
}

void HideItem::LoadCanvases() {
    _canvases.clear();
    for (engine::Canvas* c : CollectComponents<engine::Canvas>()) _canvases.emplace_back(c);
}

void HideItem::SetVisible(bool isVisible) {
    Initialize();
    switch (hideStrategy) {
        case HideStrategy::DeactivateObject:
            GetGameObject()->SetActive(isVisible);
            return;
        case HideStrategy::DisableComponents:
            SetComponentsEnabled(_renderers, isVisible);
            SetComponentsEnabled(_canvases, isVisible);
            return;
    }
    // Both named strategies return above, so only a value outside the enumeration gets here.
    throw std::out_of_range("hideStrategy: " + std::to_string(static_cast<int>(hideStrategy)));
}

}  // namespace Game
