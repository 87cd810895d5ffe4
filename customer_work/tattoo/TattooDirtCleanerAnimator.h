#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/SerializedEvent.h"

namespace Game {

/// Spins the dirt cleaner's roller while it is active.
class TattooDirtCleanerAnimator : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> roll;
    float rollRotationSpeed = -200.0f;  ///< degrees per second
    engine::SerializedEvent<> onActivation, onDeactivation;

    bool IsActive() const { return _isActive; }
    /// Stores the flag and raises onActivation or onDeactivation.
    void SetIsActive(bool active);

    ENGINE_FIELDS(TattooDirtCleanerAnimator, roll, rollRotationSpeed, onActivation, onDeactivation)

protected:
    void OnFrame() override;

private:
    bool _isActive = false;
};

}  // namespace Game
