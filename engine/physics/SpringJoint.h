#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Pulls the two anchors towards a rest distance with a damped spring; the rest distance is the anchors'
/// distance when the joint forms, kept between MinDistance and MaxDistance.
class SpringJoint final : public Joint {
public:
    SpringJoint() = default;
    /// Newtons per metre.
    float Spring() const { return _spring; }
    void SetSpring(float spring) { _spring = spring; }
    /// Newton seconds per metre.
    float Damper() const { return _damper; }
    void SetDamper(float damper) { _damper = damper; }
    /// Metres.
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float d) { _minDistance = d; }
    /// Metres.
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float d) { _maxDistance = d; }
    /// Metres of slack around the rest distance before the spring acts.
    float Tolerance() const { return _tolerance; }
    void SetTolerance(float t) { _tolerance = t; }

protected:
    void Configure(detail::JointAxis axes[6]) const override;
    bool UsesConstraint() const override { return false; }
    void OnPhysicsUpdate(float dt) override;

private:
    float _spring = 10.0f;
    float _damper = 0.2f;
    float _minDistance = 0.0f;
    float _maxDistance = 0.0f;
    float _tolerance = 0.025f;
    bool _formed = false;
    float _restDistance = 0.0f;
};

}  // namespace engine
