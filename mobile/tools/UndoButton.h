#pragma once

#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace Game::Mobile::UndoSystem {

/// The undo button of the undo layer: interactable or not, with the animator's "Active" or "Inactive" look.
class UndoButton : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ActiveTrigger = "Active";
    static constexpr std::string_view InactiveTrigger = "Inactive";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> animator;

    engine::Button* Button() const { return button.Get(); }
    void SetUndoButtonInteractable(bool interactable);

    ENGINE_FIELDS(UndoButton, button, animator)
};

}  // namespace Game::Mobile::UndoSystem
