#pragma once

#include <vector>

#include "customer_work/rig/Finger.h"
#include "customer_work/tattoo/ColliderActionNotifier.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/SerializedEvent.h"
#include "engine/physics/Collider.h"

namespace Game {

/// A knob turned by an index fingertip circling its axis: the first index finger in its trigger takes control
/// and every frame the knob turns by the fingertip's signed angle about the axis, reported times the sensitivity.
class AnalogueRegulator : public engine::MonoBehaviour {
public:
    engine::Ref<ColliderActionNotifier> cylinderColliderActionNotifier;
    engine::Ref<engine::Transform> cylinderViewRoot;  ///< turned about its local x axis
    engine::Ref<engine::Transform> cylinderCenter;    ///< on the axis; its right direction is the axis
    float sensitivity = 1.0f;
    engine::SerializedEvent<> onRotationStart, onRotationStop;
    engine::SerializedEvent<float> onRotation;

    engine::SerializedEvent<>& OnRotationStart() { return onRotationStart; }
    engine::SerializedEvent<float>& OnRotation() { return onRotation; }
    engine::SerializedEvent<>& OnRotationStop() { return onRotationStop; }
    bool IsIndexFingerCollider(const engine::Collider& collider) const;
    bool IsUnderControl() const { return _isUnderControl; }

    ENGINE_FIELDS(AnalogueRegulator, cylinderColliderActionNotifier, cylinderViewRoot, cylinderCenter, sensitivity,
                  onRotationStart, onRotationStop, onRotation)

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void TakeControl(engine::Collider& finger);
    void ReleaseControl(engine::Collider& finger);

    std::vector<engine::Ref<engine::Collider>> _indexFingersColliders;
    bool _isUnderControl = false;
    engine::Ref<engine::Collider> _currentControlFinger;
    engine::Ref<FingerEnd> _currentControlFingerEnd;
    bool _havePreviousDirToFinger = false;
    engine::Vector3 _previousDirToFinger;
    engine::Ref<ColliderActionNotifier> _listened;
    engine::SubscriptionId _enter = 0, _exit = 0;
};

}  // namespace Game
