/*
 * A device change starts a coroutine that starts headset detection, polls each frame until a
 * headset is known, and then writes thresholds to the grabbers below. The headset's name and the
 * found flag are kept, so later changes skip the wait and only match the controllers again.
 */
#include "customer_work/rig/GrabbersGripOverride.h"

#include "engine/io/Log.h"
#include "engine/routine/Wait.h"
#include "engine/xr/InputDeviceCharacteristics.h"
#include "engine/xr/InputDevices.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {

using C = engine::InputDeviceCharacteristics;

void GrabbersGripOverride::OnDeviceChanged(const engine::InputDevice&) { StartCoroutine(GripUpdate()); }

engine::Routine GrabbersGripOverride::GripUpdate() {
    StartCoroutine(DetectHeadset());
    while (!headsetFound) co_await engine::Wait::NextFrame();
    UpdateGripValues();
}

engine::Routine GrabbersGripOverride::DetectHeadset() {
    while (true) {
        if (deviceName) {
            if (deviceName->find("CV1") != std::string::npos) {
                engine::Log::Info("Change grip value");
                DefaultSteamVRGripAmount = 0.4f;
            }
            // Raised after the default has been adjusted, because the waiting update reads that
            // value as soon as it sees the flag.
            headsetFound = true;
            co_return;
        }
        const engine::InputDevice head = engine::InputDevices::FirstDeviceWithCharacteristics(C::HeadMounted);
        // The stored name is examined on the next pass of the loop, one frame later.
        if (head.IsValid()) deviceName = head.Name();
        co_await engine::Wait::NextFrame();
    }
}

void GrabbersGripOverride::UpdateGripValues() {
    for (Voq::Grabber* g : GetComponentsInChildren<Voq::Grabber>())
        if (g->IsActiveAndEnabled()) UpdateGripValues(g);
}

void GrabbersGripOverride::UpdateGripValues(Voq::Grabber* grabber) {
    if (!grabber) return;
    float grip = DefaultSteamVRGripAmount;
    float release = DefaultSteamVRGripReleaseAmount;
    // A grabber without a hand side has no controller to ask about and keeps the default pair.
    if (grabber->HandSide != Voq::ControllerHand::None) {
        const C side = grabber->HandSide == Voq::ControllerHand::Left ? C::Left : C::Right;
        const engine::InputDevice device = engine::InputDevices::FirstDeviceWithCharacteristics(C::HeldInHand | side);
        // A missing controller gives an empty name, which also leads to the defaults.
        const std::string name = device.IsValid() ? device.Name() : std::string();
        if (!name.empty() && name.find(KnucklesControllerName) != std::string::npos) {
            grip = KnucklesGripAmount;
            release = KnucklesGripReleaseAmount;
        }
    }
    // Release has to stay below grip: at 1.0 and 0.65, a grip that loosens to 0.8 still holds the
    // item.
    grabber->GripAmount = grip;
    grabber->ReleaseGripAmount = release;
}

}  // namespace Game
