#pragma once

// Markers of the hand-posing module with no run-time behaviour of their own, and the record of how an object wants
// to be held.

#include <memory>

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "vr_framework/hands/HandPose.h"

namespace Voq {

/// The tip sphere radius the auto poser's drawing shows.
class FingerTipCollider : public engine::MonoBehaviour {
public:
    float Radius = 0.00875f;
    ENGINE_FIELDS(FingerTipCollider, Radius)
};

/// A handle the authoring editor places on a joint.
class EditorHandle : public engine::MonoBehaviour {
public:
    bool ShowTransformName = false;
    float Radius = 0.000875f;
    engine::Color BaseColor{255.0f, 255.0f, 255.0f, 0.1f};
    ENGINE_FIELDS(EditorHandle, ShowTransformName, Radius, BaseColor)
};

/// Draws a skeleton in the authoring editor.
class SkeletonVisualizer : public engine::MonoBehaviour {
public:
    bool ShowGizmos = true;
    float JointRadius = 0.00875f;
    float BoneThickness = 3.0f;
    engine::Color GizmoColor{255.0f, 255.0f, 255.0f, 0.5f};
    bool ShowTransformNames = false;
    bool isQuiting = false;

    /// True for a joint without children that is neither this transform nor one of its children.
    virtual bool IsTipOfBone(engine::Transform* joint) const;
    void OnApplicationQuit() override { isQuiting = true; }

    ENGINE_FIELDS(SkeletonVisualizer, ShowGizmos, JointRadius, BoneThickness, GizmoColor, ShowTransformNames)
};

/// A component without data.
class HandPoseDefinitions : public engine::MonoBehaviour {};

/// How a holdable object wants the hand posed.
class PoseableObject : public engine::MonoBehaviour {
public:
    enum class PoseType { HandPose = 0, AutoPoseOnce = 1, AutoPoseContinuous = 2, Animator = 3, Other = 4 };
    ENGINE_ENUM_NAMES_IN_CLASS(PoseType, HandPose, AutoPoseOnce, AutoPoseContinuous, Animator, Other)

    PoseType poseType = PoseType::HandPose;
    std::shared_ptr<HandPose> EquipHandPose;
    float AutoPoseDuration = 0.15f;
    int HandPoseID = 0;

    ENGINE_FIELDS(PoseableObject, poseType, EquipHandPose, AutoPoseDuration, HandPoseID)
};

}  // namespace Voq
