#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Voq {

/// Pins chosen local axes of a jointed object: after every frame's updates and every physics step, each locked axis
/// of the local position, Euler rotation and scale is put back to its value at start.
class JointHelper : public engine::MonoBehaviour {
public:
    bool LockXPosition = false, LockYPosition = false, LockZPosition = false;
    bool LockXScale = true, LockYScale = true, LockZScale = true;
    bool LockXRotation = false, LockYRotation = false, LockZRotation = false;

    void OnStarted() override;
    void OnLateFrame() override { Lock(); }
    void OnPhysicsStep() override { Lock(); }

    ENGINE_FIELDS(JointHelper, LockXPosition, LockYPosition, LockZPosition, LockXScale, LockYScale, LockZScale,
                  LockXRotation, LockYRotation, LockZRotation)

protected:
    engine::Vector3 initialPosition, initialRotation, initialScale;

private:
    void Lock();
};

}  // namespace Voq
