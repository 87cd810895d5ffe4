/*
 * Runs the spring bones on this object only while a hand holds the rotatable chair, plus a delay
 * after it is let go. OnEnabled finds both hands and the chair's grabbable, switches the bones off
 * and listens to each hand's grabber. Every grab and release then goes through UpdateBonesState,
 * which either enables the bones at once or restarts the delayed switch-off. OnDestroyed stops
 * that routine and removes the listeners.
 */
#include "customer_work/rig/HandSpringBonesController.h"

#include "core/session/RotatableChair.h"
#include "customer_work/rig/SpringBones.h"
#include "engine/core/Object.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {

void HandSpringBonesController::OnEnabled() {
    if (_started) return;
    _started = true;
    leftHand = Cacheable<LeftHand>([] { return engine::Object::FindObjectOfType<LeftHand>(); });
    rightHand = Cacheable<RightHand>([] { return engine::Object::FindObjectOfType<RightHand>(); });
    _bones = GetComponent<SpringBones>();
    RotatableChair* chair = engine::Object::FindObjectOfType<RotatableChair>();
    // Without a chair, or without a grabbable on it, the bones keep their authored state and
    // nothing is listened to.
    if (!chair) return;
    _chairGrabbable = chair->GetComponentInChildren<Voq::Grabbable>(true);
    if (!_chairGrabbable) return;
    SetBones(false);
    Hand* hands[] = {leftHand.Value(), rightHand.Value()};
    for (int i = 0; i < 2; ++i) {
        Voq::Grabber* g = hands[i] ? hands[i]->grabber.Get() : nullptr;
        if (!g) continue;
        // The grabber is stored with its subscription ids so that OnDestroyed removes the
        // listeners from the same object, whatever the hand refers to by then.
        _listening[i].grabber = g;
        _listening[i].grab = g->onGrabEvent.AddListener([this](Voq::Grabbable* item) { OnGrab(item); });
        _listening[i].release = g->onReleaseEvent.AddListener([this, g](Voq::Grabbable* item) {
            // Set only for the duration of OnRelease, so IsHoldingChairGrabbable can tell which
            // hand is letting go; a grab finds it empty.
            _releasing = g;
            OnRelease(item);
            _releasing.Reset();
        });
    }
}

void HandSpringBonesController::OnDestroyed() {
    StopCoroutine(_disableBonesAction);
    for (Listening& l : _listening) {
        if (Voq::Grabber* g = l.grabber.Get()) {
            g->onGrabEvent.RemoveListener(l.grab);
            g->onReleaseEvent.RemoveListener(l.release);
        }
        l = Listening{};
    }
}

void HandSpringBonesController::SetBones(bool on) {
    if (SpringBones* bones = _bones.Get()) bones->SetEnabled(on);
}

void HandSpringBonesController::OnGrab(Voq::Grabbable*) { UpdateBonesState(nullptr); }

void HandSpringBonesController::OnRelease(Voq::Grabbable* releasedGrabbable) { UpdateBonesState(releasedGrabbable); }

void HandSpringBonesController::UpdateBonesState(Voq::Grabbable* releasedGrabbable) {
    if (IsHoldingChairGrabbable(releasedGrabbable)) {
        // Drops a pending switch-off first; otherwise grabbing the chair again within the delay
        // would see the bones disabled while it is held.
        StopCoroutine(_disableBonesAction);
        SetBones(true);
    } else {
        ScheduleDisableBones();
    }
}

// With both hands on the chair, a release by the left skips the left grabber but still counts the
// right, so the bones stay on. When the right releases too, neither counts and the switch-off is
// scheduled.
bool HandSpringBonesController::IsHoldingChairGrabbable(Voq::Grabbable* releasedGrabbable) {
    const Voq::Grabbable* chair = _chairGrabbable.Get();
    // The releasing hand still lists its item while its release event runs: that hand does not count. Excluding
    // the item instead would also discount the other hand when both hold the chair.
    const Voq::Grabber* releasing = _releasing.Get();
    auto holds = [&](const Hand* hand) {
        const Voq::Grabber* g = hand ? hand->grabber.Get() : nullptr;
        const Voq::Grabbable* held = g ? g->HeldGrabbable.Get() : nullptr;
        if (!held || held != chair) return false;
        // On a grab both releasing and releasedGrabbable are null, so any hand holding the chair
        // counts.
        return releasing ? g != releasing : held != releasedGrabbable;
    };
    return holds(leftHand.Value()) || holds(rightHand.Value());
}

void HandSpringBonesController::ScheduleDisableBones() {
    // Keeps a single routine pending: each grab or release that leaves the chair unheld starts the
    // delay again.
    StopCoroutine(_disableBonesAction);
    _disableBonesAction = StartCoroutine(DisableLater());
}

// Does not check the chair again after the wait; it relies on UpdateBonesState having stopped it
// if the chair was grabbed meanwhile.
engine::Routine HandSpringBonesController::DisableLater() {
    co_await engine::Wait::Seconds(DisableBonesDelay);
    SetBones(false);
}

}  // namespace Game
