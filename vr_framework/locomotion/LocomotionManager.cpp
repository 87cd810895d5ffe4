/*
 * Holds the current way of moving and applies it to the teleport and smooth locomotion components
 * found below this object. The start-up choice, the input action and the controller bindings go
 * through ChangeLocomotion, which leaves the switching to ChangeLocomotionType and adds saving and
 * the teleport component's enabled state. The action and the bindings share actionToggle, so that
 * they do not both act on the same press.
 */
#include "vr_framework/locomotion/LocomotionManager.h"

#include "engine/io/PlayerPrefs.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/PlayerTeleport.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

void LocomotionManager::FindReferences() {
    engine::GameObject* self = GetGameObject();
    // Only empty references are looked up, so repeated calls keep what was found and pick up
    // components that were absent before.
    if (!player) player = self->GetComponentInChildren<VoqPlayerController>(true);
    if (!teleport) teleport = self->GetComponentInChildren<PlayerTeleport>(true);
    if (!smoothLocomotion) smoothLocomotion = self->GetComponentInChildren<SmoothLocomotion>(true);
}

void LocomotionManager::OnStarted() {
    FindReferences();
    LocomotionType selection = DefaultLocomotion;
    // Stored preferences take the place of DefaultLocomotion altogether: with no saved key, GetInt
    // gives 0 and the result is Teleport.
    if (LoadLocomotionFromPrefs) {
        selection = engine::PlayerPrefs::GetInt(kPrefsKey, 0) != 0 ? LocomotionType::SmoothLocomotion
                                                                   : LocomotionType::Teleport;
    }
    ChangeLocomotion(selection, false);
}

void LocomotionManager::OnEnabled() {
    // A nonzero id means the handler is already subscribed; a second subscription would toggle
    // twice per press and cancel itself out.
    if (!LocomotionToggleAction || _actionSubscription != 0) return;
    LocomotionToggleAction->Enable();
    _actionSubscription = LocomotionToggleAction->OnPerformed.Subscribe([this](engine::InputAction&) {
        actionToggle = true;
        LocomotionToggle();
    });
}

void LocomotionManager::OnDisabled() {
    if (!LocomotionToggleAction) return;
    LocomotionToggleAction->Disable();
    LocomotionToggleAction->OnPerformed.Unsubscribe(_actionSubscription);
    _actionSubscription = 0;
}

void LocomotionManager::OnFrame() {
    // The flag lasts for one frame check: after the action has toggled, the bindings are skipped
    // once and then read again.
    if (!actionToggle) CheckControllerToggleInput();
    actionToggle = false;
}

void LocomotionManager::CheckControllerToggleInput() {
    const InputBridge* bridge = InputBridge::ExistingInstance();
    if (!bridge) return;
    for (ControllerBinding binding : locomotionToggleInput) {
        if (bridge->GetControllerBindingValue(binding)) LocomotionToggle();
    }
}

void LocomotionManager::ChangeLocomotion(LocomotionType locomotionType, bool save) {
    ChangeLocomotionType(locomotionType);
    if (save) engine::PlayerPrefs::SetInt(kPrefsKey, locomotionType == LocomotionType::Teleport ? 0 : 1);
    if (PlayerTeleport* t = teleport.Get()) t->SetEnabled(selectedLocomotion == LocomotionType::Teleport);
}

void LocomotionManager::ChangeLocomotionType(LocomotionType loc) {
    selectedLocomotion = loc;
    // A change can be requested before OnStarted has run, so the references are looked up here
    // too.
    FindReferences();
    if (PlayerTeleport* t = teleport.Get()) {
        if (loc == LocomotionType::Teleport) {
            t->EnableTeleportation();
        } else {
            t->DisableTeleportation();
        }
    }
    if (SmoothLocomotion* s = smoothLocomotion.Get()) s->SetEnabled(loc == LocomotionType::SmoothLocomotion);
}

LocomotionType LocomotionManager::Toggled(LocomotionType from) {
    return from == LocomotionType::SmoothLocomotion ? LocomotionType::Teleport : LocomotionType::SmoothLocomotion;
}

void LocomotionManager::LocomotionToggle() { ChangeLocomotion(Toggled(selectedLocomotion), LoadLocomotionFromPrefs); }

void LocomotionManager::ToggleLocomotionType() { ChangeLocomotionType(Toggled(selectedLocomotion)); }

}  // namespace Voq
