#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace Voq {

/// A hinged door, closed at a local y rotation of 180 degrees. It plays its open sound once past 10 degrees and its
/// close sound when it comes back below 2 after having passed 30, stops a slow door that is almost shut, draws its
/// lock bolt as the handle turns, and turns the shut door kinematic while the handle or the door is locked.
class DoorHelper : public engine::MonoBehaviour {
public:
    /// Handle turn at which the bolt is fully drawn.
    static constexpr float kFullLockTurn = 27.5f;
    /// How far the bolt travels, metres along its local x.
    static constexpr float kLockTravel = 0.025f;

    std::shared_ptr<engine::AudioClip> DoorOpenSound;
    std::shared_ptr<engine::AudioClip> DoorCloseSound;
    bool RequireHandleTurnToOpen = false;
    bool handleLocked = false;
    engine::Ref<engine::Transform> HandleFollower;
    float DegreesTurned = 0.0f;
    float DegreesTurnToOpen = 10.0f;
    engine::Ref<engine::Transform> DoorLockTransform;
    float AngularVelocitySnapDoor = 0.2f;
    bool DoorIsLocked = false;

    // Measured each frame.
    float angle = 0.0f;
    float AngularVelocity = 0.0f;
    float ratio = 0.0f;
    bool PlayedOpenSound() const { return playedOpenSound; }
    bool ReadyToPlayCloseSound() const { return readyToPlayCloseSound; }

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(DoorHelper, DoorOpenSound, DoorCloseSound, RequireHandleTurnToOpen, HandleFollower, DegreesTurnToOpen,
                  DoorLockTransform, AngularVelocitySnapDoor, DoorIsLocked)

protected:
    float initialLockPosition = 0.0f;
    engine::Ref<engine::HingeJoint> hinge;
    engine::Ref<engine::Rigidbody> rigid;
    bool playedOpenSound = false;
    bool readyToPlayCloseSound = false;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Voq
