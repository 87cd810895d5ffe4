#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/input/InputAction.h"
#include "vr_framework/input/InputEnums.h"
#include "vr_framework/locomotion/LocomotionEnums.h"

namespace Voq {

class PlayerTeleport;
class SmoothLocomotion;
class VoqPlayerController;

/// Chooses how the headset player moves (teleport or smooth locomotion), remembers the choice in the preferences
/// under "LocomotionSelection" when asked to, and toggles it on controller bindings or an input action.
class LocomotionManager : public engine::MonoBehaviour {
public:
    /// Preferences key of the choice: 0 teleport, anything else smooth locomotion.
    static constexpr const char* kPrefsKey = "LocomotionSelection";

    LocomotionType DefaultLocomotion = LocomotionType::Teleport;
    bool LoadLocomotionFromPrefs = false;
    std::vector<ControllerBinding> locomotionToggleInput{ControllerBinding::None};
    std::shared_ptr<engine::InputAction> LocomotionToggleAction;

    LocomotionType SelectedLocomotion() const { return selectedLocomotion; }

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    /// Selects, saves when asked, and enables the teleport component exactly for Teleport.
    void ChangeLocomotion(LocomotionType locomotionType, bool save);
    /// Selects: switches teleportation on or off and enables smooth locomotion exactly for SmoothLocomotion.
    void ChangeLocomotionType(LocomotionType loc);
    /// Teleport from smooth locomotion, smooth locomotion from anything else; saved with LoadLocomotionFromPrefs.
    void LocomotionToggle();
    /// The same switch through ChangeLocomotionType alone: nothing saved, the teleport component left as it is.
    void ToggleLocomotionType();

    virtual void CheckControllerToggleInput();

    ENGINE_FIELDS(LocomotionManager, DefaultLocomotion, LoadLocomotionFromPrefs, locomotionToggleInput)

protected:
    LocomotionType selectedLocomotion = LocomotionType::Teleport;
    engine::Ref<VoqPlayerController> player;
    engine::Ref<PlayerTeleport> teleport;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    bool actionToggle = false;

private:
    static LocomotionType Toggled(LocomotionType from);
    void FindReferences();

    engine::SubscriptionId _actionSubscription = 0;
};

}  // namespace Voq
