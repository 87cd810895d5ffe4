/*
 * Connects the tool's grab and trigger events to its animator, its hand pose and its cutting
 * heads. The start-up code collects the components, subscribes four listeners and puts the tool
 * into its resting state. The listeners then work through two setters, one for the blades and one
 * for the heads. A trigger press switches the heads on and starts a routine that switches them off
 * again after CutTime.
 */
#include "customer_work/tools/Scissors.h"

#include "engine/routine/Wait.h"

namespace Game {

void Scissors::OnStarted() {
    _brushes.clear();
    for (ScissorsBrush* brush : GetComponentsInChildren<ScissorsBrush>()) _brushes.emplace_back(brush);
    _animator = GetComponent<engine::Animator>();
    _grabbable = GetComponent<Voq::Grabbable>();
    _events = GetComponent<Voq::GrabbableSceneEvents>();
    if (Voq::GrabbableSceneEvents* events = _events.Get()) {
        // The listeners capture a Ref and test it on each call, so a call that arrives when it no
        // longer resolves does nothing.
        engine::Ref<Scissors> self(this);
        _grab = events->onGrab.AddListener([self](Voq::Grabber*) {
            if (auto* s = self.Get()) s->SetScissorsClosed(false);
        });
        _release = events->onRelease.AddListener([self] {
            if (auto* s = self.Get()) {
                s->SetScissorsClosed(true);
                // A release in the middle of a cut ends it here, without waiting for CutRoutine.
                s->SetBrushesActive(false);
            }
        });
        _down = events->onTriggerDown.AddListener([self] {
            if (auto* s = self.Get()) s->OnTriggerDown();
        });
        _up = events->onTriggerUp.AddListener([self] {
            if (auto* s = self.Get()) {
                // Opening the blades leaves the heads alone: after a press shorter than 0.1 s they
                // stay on until CutRoutine ends.
                s->SetScissorsClosed(false);
                if (RandomAudioPlayer* sound = s->openSound.Get()) sound->Play();
            }
        });
    }
    SetScissorsClosed(true);
    SetBrushesActive(false);
}

void Scissors::OnDestroyed() {
    Voq::GrabbableSceneEvents* events = _events.Get();
    if (!events) return;
    events->onGrab.RemoveListener(_grab);
    events->onRelease.RemoveListener(_release);
    events->onTriggerDown.RemoveListener(_down);
    events->onTriggerUp.RemoveListener(_up);
}

void Scissors::SetScissorsClosed(bool closed) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(CloseScissorsParam, closed);
    // The grabbable's selected pose changes with the blades, so the two must be set together.
    if (Voq::Grabbable* grabbable = _grabbable.Get())
        grabbable->SelectedHandPose = closed ? closedScissorsPose : openScissorsPose;
}

void Scissors::SetBrushesActive(bool active) {
    for (auto& ref : _brushes)
        if (ScissorsBrush* brush = ref.Get()) brush->SetActive(active);
}

void Scissors::OnTriggerDown() {
    SetScissorsClosed(true);
    if (RandomAudioPlayer* sound = closeSound.Get()) sound->Play();
    SetBrushesActive(true);
    // Each press cuts for its own 0.1 s; a second press within it may see the first routine end its cut early.
    if (IsActiveAndEnabled()) StartCoroutine(CutRoutine());
}

engine::Routine Scissors::CutRoutine() {
    co_await engine::Wait::Seconds(CutTime);
    SetBrushesActive(false);
}

}  // namespace Game
