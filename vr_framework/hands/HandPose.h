#pragma once

#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Voq {

/// One joint of a captured hand: its transform's name and its pose relative to its parent.
struct FingerJoint {
    std::string TransformName;
    engine::Vector3 LocalPosition;
    engine::Quaternion LocalRotation = engine::Quaternion::Identity();

    ENGINE_FIELDS(FingerJoint, TransformName, LocalPosition, LocalRotation)
};

/// A whole hand: the wrist and each finger from root to tip.
struct HandPoseDefinition {
    FingerJoint WristJoint;
    std::vector<FingerJoint> ThumbJoints;
    std::vector<FingerJoint> IndexJoints;
    std::vector<FingerJoint> MiddleJoints;
    std::vector<FingerJoint> RingJoints;
    std::vector<FingerJoint> PinkyJoints;
    std::vector<FingerJoint> OtherJoints;

    ENGINE_FIELDS(HandPoseDefinition, WristJoint, ThumbJoints, IndexJoints, MiddleJoints, RingJoints, PinkyJoints,
                  OtherJoints)
};

/// An authored hand pose. The asset's own name (Name()) is what a poser compares to notice a change of pose.
class HandPose : public engine::DataAsset {
public:
    std::string PoseName;
    HandPoseDefinition Joints;

    ENGINE_FIELDS(HandPose, PoseName, Joints)
};

/// A remembered object pose.
struct PosRot {
    engine::Vector3 Position;
    engine::Quaternion Rotation = engine::Quaternion::Identity();

    ENGINE_FIELDS(PosRot, Position, Rotation)
};

}  // namespace Voq
