#pragma once

#include <vector>

#include "core/session/ISessionTool.h"
#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Canvas;
class Renderer;
}  // namespace engine

namespace Game {

/// A scene item the session hides while a new customer arrives and shows again for the session: its object is
/// switched off, or its renderers and canvases are. Which renderers it manages is decided once, at the first call.
class HideItem : public engine::MonoBehaviour, public ISceneHideable {
public:
    enum class HideStrategy : int { DisableComponents = 0, DeactivateObject = 1 };

    HideStrategy hideStrategy = HideStrategy::DisableComponents;

    /// Shows or hides the item; throws std::out_of_range for a strategy outside the two.
    void SetVisible(bool isVisible) override;
    /// The managed renderers (filled by the first SetVisible).
    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return _renderers; }

    ENGINE_FIELDS(HideItem, hideStrategy)

protected:
    /// First call only: marks the item initialised and, for DisableComponents, loads the renderers and canvases.
    void Initialize();
    /// The enabled renderers of the object and its active children.
    void LoadRenderers();
    /// The canvases of the object and its active children, enabled or not.
    void LoadCanvases();
    /// The component of type T on the object itself, then those among its active children (so the object's own
    /// one is listed twice).
    template <class T>
    std::vector<T*> CollectComponents() const {
        std::vector<T*> found;
        if (auto* own = GetGameObject()->template GetComponent<T>()) found.push_back(own);
        for (auto* c : GetGameObject()->template GetComponentsInChildren<T>()) found.push_back(c);
        return found;
    }
    /// Sets the enabled flag of every listed component that still exists and whose object is active.
    template <class T>
    static void SetComponentsEnabled(const std::vector<engine::Ref<T>>& components, bool enabled) {
        for (const auto& c : components)
            if (c && c->GetGameObject()->ActiveInHierarchy()) c->SetEnabled(enabled);
    }

private:
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<engine::Ref<engine::Canvas>> _canvases;
    bool _initialized = false;
};

ENGINE_ENUM_NAMES(HideItem::HideStrategy, DisableComponents, DeactivateObject)

/// The chair controls stay visible when the scene's hideable items are hidden.
class HideChairControls final : public HideItem {
public:
    void SetVisible(bool) override {}
};

}  // namespace Game
