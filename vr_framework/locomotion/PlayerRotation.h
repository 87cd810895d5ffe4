#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/ConcurrentEvent.h"
#include "engine/input/InputAction.h"
#include "vr_framework/input/InputEnums.h"

namespace Voq {

enum class RotationMechanic { Snap = 0, Smooth = 1 };
ENGINE_ENUM_NAMES(RotationMechanic, Snap, Smooth)

/// Turns the player rig about the vertical axis with a thumbstick: in fixed steps (snap) or continuously (smooth).
/// Held objects and hands follow every turn through the two static events.
/// Subscribing is safe from any thread; the events are raised on the main thread.
class PlayerRotation : public engine::MonoBehaviour {
public:
    using OnBeforeRotateAction = engine::ConcurrentEvent<>::Callback;
    using OnAfterRotateAction = engine::ConcurrentEvent<>::Callback;

    /// Raised just before a snap turn.
    static engine::ConcurrentEvent<>& OnBeforeRotate() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
    /// Raised after a snap turn, and when a smooth turn ends (the stick back at exactly 0).
    static engine::ConcurrentEvent<>& OnAfterRotate() {
        static engine::ConcurrentEvent<> event;
        return event;
    }

    /// Seconds a snap counts as recent.
    static constexpr float kRecentSnapSeconds = 0.1f;
    /// Deflection a snap needs; fixed, unlike the smooth-turn minimum.
    static constexpr float kSnapInputAmount = 0.1f;

    bool AllowInput = true;
    /// Stick axes whose x value turns.
    std::vector<InputAxis> inputAxis{InputAxis::RightThumbStickAxis};
    /// Extra 2D action whose x value turns; none by default.
    std::shared_ptr<engine::InputAction> RotateAction;
    RotationMechanic RotationType = RotationMechanic::Snap;
    float SnapRotationAmount = 45.0f;
    float SmoothTurnSpeed = 40.0f;
    float SmoothTurnMinInput = 0.1f;

    void OnFrame() override;

    /// The turning input of this frame: the greatest non-zero x of the axes and the action (signed comparison).
    virtual float GetAxisInput();
    virtual void DoSnapRotation(float xInput);
    /// True when at most 0.1 s have passed since the last snap.
    virtual bool RecentlySnapTurned();
    virtual void DoSmoothRotation(float xInput);

    float RecentSnapTurnTime() const { return recentSnapTurnTime; }
    /// Degrees turned this frame.
    float RotationAmount() const { return rotationAmount; }

    ENGINE_FIELDS(PlayerRotation, AllowInput, inputAxis, RotationType, SnapRotationAmount, SmoothTurnSpeed,
                  SmoothTurnMinInput)

protected:
    float recentSnapTurnTime = 0.0f;
    float rotationAmount = 0.0f;
    float xAxis = 0.0f;
    float previousXInput = 0.0f;

private:
    void TurnBy(float degrees);
};

}  // namespace Voq
