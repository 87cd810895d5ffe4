#include "core/session/HideItem.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace Game {

void HideItem::Initialize() {
    _initialized = true;
    if (hideStrategy != HideStrategy::DisableComponents) return;
    engine::GameObject* self = GetGameObject();
    // The object's own component, then those among its active children (the own one comes again there).
    std::vector<engine::Renderer*> renderers;
    if (auto* own = self->GetComponent<engine::Renderer>()) renderers.push_back(own);
    for (auto* r : self->GetComponentsInChildren<engine::Renderer>()) renderers.push_back(r);
    for (auto* r : renderers)
        if (r->Enabled()) _renderers.emplace_back(r);  // renderers off at this moment stay untouched
    if (auto* own = self->GetComponent<engine::Canvas>()) _canvases.emplace_back(own);
    for (auto* c : self->GetComponentsInChildren<engine::Canvas>()) _canvases.emplace_back(c);
}

void HideItem::SetVisible(bool isVisible) {
    if (!_initialized) Initialize();
    switch (hideStrategy) {
        case HideStrategy::DeactivateObject:
            GetGameObject()->SetActive(isVisible);
            return;
        case HideStrategy::DisableComponents:
            for (auto& r : _renderers)
                if (r && r->GetGameObject()->ActiveInHierarchy()) r->SetEnabled(isVisible);
            for (auto& c : _canvases)
                if (c && c->GetGameObject()->ActiveInHierarchy()) c->SetEnabled(isVisible);
            return;
    }
    throw std::out_of_range("hideStrategy: " + std::to_string(static_cast<int>(hideStrategy)));
}

}  // namespace Game
