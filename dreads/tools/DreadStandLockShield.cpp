/*
 * Runs a hold-to-unlock button and the unlock that follows. Pressing starts a progress tween and a
 * hand vibration; releasing early cancels both, and holding to the end raises the click event. The
 * click does not unlock by itself: PerformUnlock is a separate call that plays the animation and
 * then switches the object off.
 */
#include "dreads/tools/DreadStandLockShield.h"

#include "core/utils/CoroutineUtils.h"
#include "customer_work/fixtures/HandPressButton.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Wait.h"
#include "vr_framework/input/InputBridge.h"

namespace Game {

void DreadStandLockShield::OnStarted() {
    if (engine::MeshRenderer* renderer = unlockRadialProgress.Get()) _unlockRadialProgressMat = renderer->GetMaterial();
    if (HandPressButton* button = buttonUnlock.Get()) {
        // The ids are kept for OnDestroyed, since these handlers capture this and must not outlive
        // it.
        _downId = button->onButtonDown.AddListener([this] { HandleButtonDown(); });
        _upId = button->onButtonUp.AddListener([this] { HandleButtonUp(); });
    }
    SetProgress(0.0f);
}

void DreadStandLockShield::OnDestroyed() {
    CancelUnlockButtonPress();
    if (HandPressButton* button = buttonUnlock.Get()) {
        button->onButtonDown.RemoveListener(_downId);
        button->onButtonUp.RemoveListener(_upId);
    }
}

void DreadStandLockShield::SetProgress(float value) {
    _progress = value;
    if (_unlockRadialProgressMat) _unlockRadialProgressMat->SetFloat(MAT_PID_PROGRESS, value);
}

void DreadStandLockShield::HandleButtonDown() {
    // A second press without a release in between restarts from zero instead of running two tweens
    // and two vibrations.
    CancelUnlockButtonPress();
    if (HandPressButton* button = buttonUnlock.Get()) {
        const Voq::ControllerHand hand = button->GetPressedHand();
        // A press with no known hand still counts; it only goes without vibration.
        if (hand != Voq::ControllerHand::None && IsActiveAndEnabled())
            _handVibrateRoutine = StartCoroutine(VibrateHand(hand));
    }
    onUnlockButtonHover.Invoke();
    SetProgress(0.0f);
    _tweenUnlockButtonPress = engine::Tween::Value(0.0f, 1.0f, buttonPressTime, [this](float p) { SetProgress(p); });
    // Progress stays at 1 after completion until the button comes up.
    _tweenUnlockButtonPress.SetLink(this).OnComplete([this] {
        StopHandVibration();
        onUnlockButtonClick.Invoke();
    });
}

void DreadStandLockShield::HandleButtonUp() {
    CancelUnlockButtonPress();
    SetProgress(0.0f);
}

void DreadStandLockShield::CancelUnlockButtonPress() {
    if (_tweenUnlockButtonPress.IsPlaying()) _tweenUnlockButtonPress.Kill();
    // Clearing the handle as well makes repeated cancels harmless, as when a release follows a
    // finished press.
    _tweenUnlockButtonPress = {};
    StopHandVibration();
}

void DreadStandLockShield::StopHandVibration() {
    if (_handVibrateRoutine) StopCoroutine(_handVibrateRoutine);
    _handVibrateRoutine = {};
}

// Has no end of its own, so StopHandVibration must stop it. Each pulse lasts as long as the wait,
// which makes them run on without a gap.
engine::Routine DreadStandLockShield::VibrateHand(Voq::ControllerHand hand) {
    for (;;) {
        if (Voq::InputBridge* input = Voq::InputBridge::Instance())
            input->VibrateController(hapticPressFrequency, hapticPressAmplitude, kHapticPulseInterval, hand);
        co_await engine::Wait::Seconds(kHapticPulseInterval);
    }
}

void DreadStandLockShield::PerformUnlock(std::function<void()> onUnlocked) {
    if (_isUnlocked) return;
    // Set before the delay, so a repeated call during the animation is ignored, along with its
    // callback.
    _isUnlocked = true;
    if (HandPressButton* button = buttonUnlock.Get()) button->SetEnabled(false);
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger("Unlock");
    onUnlockAnimationStart.Invoke();
    // The object is switched off last, so the finish event and the caller's callback still run
    // while it is active. The callback may be empty.
    CoroutineUtils::InvokeDelayed(this, kUnlockDuration, [this, done = std::move(onUnlocked)] {
        onUnlockAnimationFinish.Invoke();
        if (done) done();
        GetGameObject()->SetActive(false);
    });
}

}  // namespace Game
