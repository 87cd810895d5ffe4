#pragma once

namespace Game {

/// The turning part of the salon chair (the customer work implements it): the phone's drags turn it, the session
/// resets it, the auto-restore reads and re-applies its angle.
class IRotatablePlatform {
public:
    virtual ~IRotatablePlatform() = default;
    /// Turns by a drag delta at the platform's own speed.
    virtual void Rotate(float delta) = 0;
    /// Degrees, 0..360.
    virtual float CurrentAngle() const = 0;
    /// Shows angle from the next frame on.
    virtual void ApplyRotation(float angle) = 0;
    /// Back to no rotation at once.
    virtual void ResetRotation() = 0;
};

}  // namespace Game
