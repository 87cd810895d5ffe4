#pragma once

#include <memory>
#include <vector>

#include "customer_work/rig/HandPoseZoneFinger.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq {
class HandPose;
}

namespace Game {

/// A trigger volume that gives the hand whose index finger enters it the zone's open pose, its index finger held
/// open; the finger leaving every zone gets the default pose and its full curl back. Fingers are looked up when the
/// zone is first enabled; a scene without headset fingers gives it none.
class HandPoseZone : public engine::MonoBehaviour {
public:
    std::shared_ptr<Voq::HandPose> defaultPose;
    std::shared_ptr<Voq::HandPose> targetPose;
    bool registerToGlobalGroup = true;

    /// The zones that know of each other (registered and not destroyed).
    static std::vector<engine::Ref<HandPoseZone>>& GlobalHandPoseZonesList();

    /// This zone's entry for an index-finger collider.
    bool FindIndexFingerCollider(const engine::Collider* collider, HandPoseZoneFinger*& finger);
    /// True when a registered zone other than exclude has collider inside it.
    static bool IsInAnyOtherZone(const engine::Collider* collider, const HandPoseZone* exclude);
    const std::vector<HandPoseZoneFinger>& IndexFingers() const { return indexFingers; }

    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    ENGINE_FIELDS(HandPoseZone, defaultPose, targetPose, registerToGlobalGroup)

private:
    void Leave(HandPoseZoneFinger& finger);

    bool _setUp = false;
    bool _registered = false;
    std::vector<HandPoseZoneFinger> indexFingers;
};

}  // namespace Game
