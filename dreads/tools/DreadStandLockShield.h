#pragma once

#include <functional>
#include <memory>

#include "customer_work/fixtures/HandPressButton.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Coroutine.h"
#include "engine/tween/Tween.h"
#include "vr_framework/input/InputEnums.h"

namespace engine {
class Material;
}  // namespace engine

namespace Game {

/// Covers a dread stand until it is unlocked: holding its button for `buttonPressTime` seconds fills a radial
/// progress while the pressing hand vibrates, and a full hold reports a click to whoever owns the shield. That owner
/// may then play the unlock, which opens the shield and takes it away.
class DreadStandLockShield : public engine::MonoBehaviour {
public:
    /// Shader property of the radial progress, 0..1.
    static constexpr const char* MAT_PID_PROGRESS = "_Progress";
    /// Seconds from the start of the unlock animation to the shield's removal (scaled time).
    static constexpr float kUnlockDuration = 3.3f;
    /// Seconds between the starts of two vibration pulses, and the length of each.
    static constexpr float kHapticPulseInterval = 0.1f;

    /// Plays the unlock on the trigger "Unlock".
    engine::Ref<engine::Animator> animator;
    /// The hold button; its down and up events drive the shield.
    engine::Ref<HandPressButton> buttonUnlock;
    /// Its own material instance takes the progress.
    engine::Ref<engine::MeshRenderer> unlockRadialProgress;
    /// Seconds the button must be held.
    float buttonPressTime = 2.0f;
    /// Vibration of the pressing hand.
    float hapticPressFrequency = 0.2f;
    float hapticPressAmplitude = 0.2f;
    engine::SerializedEvent<> onUnlockAnimationStart;
    engine::SerializedEvent<> onUnlockAnimationFinish;

    /// Raised when a hold begins.
    engine::Event<> onUnlockButtonHover;
    /// Raised when a hold reaches its end; the shield stays locked until PerformUnlock.
    engine::Event<> onUnlockButtonClick;

    ENGINE_FIELDS(DreadStandLockShield, animator, buttonUnlock, unlockRadialProgress, buttonPressTime,
                  hapticPressFrequency, hapticPressAmplitude, onUnlockAnimationStart, onUnlockAnimationFinish)

    /// Plays the unlock once: disables the button, triggers the animation and, after kUnlockDuration, raises the
    /// finish event, calls onUnlocked and deactivates the shield. Later calls do nothing (their callback never runs).
    void PerformUnlock(std::function<void()> onUnlocked = {});
    /// Stops a running hold and its vibration, leaving the progress where it is.
    void CancelUnlockButtonPress();

    bool IsUnlocked() const { return _isUnlocked; }
    /// The progress last written to the material.
    float Progress() const { return _progress; }

    void OnStarted() override;
    void OnDestroyed() override;

private:
    void HandleButtonDown();
    void HandleButtonUp();
    void SetProgress(float value);
    void StopHandVibration();
    engine::Routine VibrateHand(Voq::ControllerHand hand);

    std::shared_ptr<engine::Material> _unlockRadialProgressMat;
    engine::Tween _tweenUnlockButtonPress;
    engine::Coroutine _handVibrateRoutine;
    bool _isUnlocked = false;
    float _progress = 0.0f;
    engine::SubscriptionId _downId = 0, _upId = 0;
};

}  // namespace Game
