#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Game::Mobile {

/// One look of a HUD control button, shown or hidden as a whole.
class ControlButtonView : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> button;

    engine::Button* Button() const { return button.Get(); }
    void SetActive(bool active) { GetGameObject()->SetActive(active); }
    bool IsActive() const { return GetGameObject()->ActiveSelf(); }

    ENGINE_FIELDS(ControlButtonView, button)
};

}  // namespace Game::Mobile
