#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game::Mobile {

/// Tilts the sitting customer's head toward the tool: the active tool controller hands it a pitch offset every
/// frame a tool is held, and the neck eases toward its starting pitch plus that offset.
class NeckAnimator : public engine::MonoBehaviour {
public:
    /// How fast the neck follows, per second.
    static constexpr float FollowSpeed = 10.0f;

    engine::Quaternion LocalRot() const;
    void SetLocalRot(engine::Quaternion rotation);
    /// The neck's forward on the horizontal plane, normalised; zero when it points (almost) straight up or down.
    engine::Vector3 ForwardOnHorizontalPlane() const;
    /// Moves the neck toward (starting pitch + offset, current yaw, current roll) by dt times FollowSpeed.
    void ApplyOffset(float offset, float dt);
    engine::Quaternion DefaultLocalRot() const { return _defaultLocalRot; }

    void OnStarted() override;

private:
    engine::Quaternion _defaultLocalRot = engine::Quaternion::Identity();
    bool _started = false;
};

}  // namespace Game::Mobile
