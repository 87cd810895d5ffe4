#pragma once

#include "core/utils/Singleton.h"
#include "customer_work/rig/SpringBonesController.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "mobile/input/ControlState.h"

namespace engine {
class GameObject;
}

namespace Game {
class EnvironmentSwitcher;
class HapticConfigsSet;
}  // namespace Game

namespace Game::Mobile {

class IPhoneTutorials;
class MobileInputs;
class MobilePlayer;

/// Root of the phone edition in the main scene: the registry through which phone components reach the player, the
/// inputs and the scene's other phone managers, and the source of the control state, which it derives afresh from
/// what the player holds and announces on every change of what is held. It is where the customers' spring bones
/// find the player's hitting hands and poke balls.
class MobileController final : public Quendal::Utils::Singleton<MobileController>, public ISpringBoneColliderSources {
public:
    engine::Ref<MobilePlayer> player;
    engine::Ref<MobileInputs> inputs;
    engine::Ref<EnvironmentSwitcher> environmentSwitcher;

    MobilePlayer* Player() const { return player.Get(); }
    MobileInputs* Inputs() const { return inputs.Get(); }
    EnvironmentSwitcher* EnvSwitcher() const { return environmentSwitcher.Get(); }
    /// The scene's tutorials (null while none are set: no tutorial is active).
    IPhoneTutorials* TutorialController() const { return _tutorials; }
    void SetTutorialController(IPhoneTutorials* tutorials) { _tutorials = tutorials; }

    /// EditMode while the tool holder holds a tool, else PropsMode while the prop holder holds a prop, else SceneMode.
    ControlState CurrentState() const;
    /// Raised on every change of either holder's Hold flag with the state at that moment (a grab that first lets
    /// go of a prop gives SceneMode and then EditMode).
    engine::Event<ControlState>& OnControlStateChanged() { return _onControlStateChanged; }

    /// The instance's current state, SceneMode without an instance.
    static ControlState CurrentStateOrScene();
    /// Whether the camera-rotation tutorial runs.
    static bool RotateCameraTutorialActive();
    /// Whether the pick-tool tutorial runs.
    static bool PickToolTutorialActive();
    /// True unless the pick-tool tutorial runs and consumer is not the object of its (ready) tool.
    static bool PassesPickToolTutorial(const engine::GameObject* consumer);

    /// The haptic configurations of the global manager's common audio player (null when there are none).
    const HapticConfigsSet* GetHapticConfigsSet() const;
    /// The instance's set, null without an instance.
    static const HapticConfigsSet* HapticConfigsSetOrNull();

    /// The spring-bone colliders of the player's left, then right hitting hand (each only when it exists).
    void AddPlayerHandColliders(SpringBones::ColliderList& list) override;
    /// The poke pool's ball colliders in pool order (the pool is made if needed; empty without one).
    SpringBones::ColliderList PokeBallColliders() override;

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(MobileController, player, inputs, environmentSwitcher)

private:
    void RaiseStateChanged() { _onControlStateChanged.Invoke(CurrentState()); }

    engine::Event<ControlState> _onControlStateChanged;
    IPhoneTutorials* _tutorials = nullptr;
    engine::ScopedSubscription _toolHold, _propHold;
};

}  // namespace Game::Mobile
