#pragma once

#include <memory>
#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class CanvasGroup;
}

namespace Game {
class SittingCharacter;
}

namespace Game::Mobile::UndoSystem {

class HairUndo;
class UndoButton;

/// The HUD layer shown while a tool is held: every switch-on of the tool stores a state of the sitting customer's
/// hair, and the undo button, paid for with a rewarded advertisement, takes back the last one.
class UndoScreen : public engine::MonoBehaviour {
public:
    static constexpr std::string_view UndoPlacement = "rewarded.undo";

    engine::Ref<UndoButton> undoButton;
    engine::Ref<engine::CanvasGroup> undoButtonHolder;

    UndoScreen();
    ~UndoScreen() override;

    /// The game manager's sitting customer (null outside a session).
    SittingCharacter* GetSittingCharacter() const;
    /// The undo store of the current sitting customer, made with the customer's hair the first time it is asked for;
    /// a new customer gets a new, empty one. Null without a sitting customer with a sculptable hair.
    HairUndo* GetHairUndo();

    /// Listens to the held tool: grab and release show and hide the layer, switch-on and switch-off store a state
    /// and gate the button. Bound to the phone player's tool holder and tool controller when it starts.
    void Bind(engine::Event<>& onGrabTool, engine::Event<>& onReleaseTool, engine::Event<>& onTurnOnTool,
              engine::Event<>& onTurnOffTool);

    void SetActive(bool active);
    /// Alpha 1 and interactable, or alpha 0 and not interactable (while the enlarged target pictures are open).
    void SetUndoButtonVisible(bool visible);
    /// The button's click: the click sound, then the rewarded placement; a second tap while one runs is ignored.
    void TryToUndo();
    /// Undoes both hair textures, plays the hair effect, updates the button.
    void PerformUndo();
    void UpdateUndoButtonInteractableState();
    /// True from an accepted tap until its advertisement has answered.
    bool UndoRequestRunning() const { return _undoRequestRunning; }

    void HandleGrabTool();
    void HandleReleaseTool();
    void HandleTurnOnTool();
    void HandleTurnOffTool();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(UndoScreen, undoButton, undoButtonHolder)

private:
    engine::Ref<SittingCharacter> _undoOwner;
    std::unique_ptr<HairUndo> _hairUndo;
    bool _undoRequestRunning = false;
    bool _toolTurnedOn = false;
    bool _bound = false;
    engine::ScopedSubscription _grab, _release, _turnOn, _turnOff;
    engine::SubscriptionId _click = 0;
};

}  // namespace Game::Mobile::UndoSystem
