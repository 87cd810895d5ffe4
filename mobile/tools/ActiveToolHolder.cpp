/*
 * Carries one held tool by moving a pivot, the work offset holder, rather than the tool itself. A
 * grab parents the tool under that pivot, with the pivot sitting on the tool's work point, so the
 * placement methods put the working end exactly where they are told. The pivot's local pose at the
 * grab is kept as the way back to the hand. Release undoes the grab: colliders on, parent cleared,
 * scale reset, tool back in its place.
 */
#include "mobile/tools/ActiveToolHolder.h"

#include <algorithm>

#include "customer_work/tools/GrabStateChecker.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/tools/MobileGrabPose.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game::Mobile {

void ActiveToolHolder::SetHold(bool hold) {
    // Listeners hear only real changes, and the flag is already updated when they run.
    if (_hold == hold) return;
    _hold = hold;
    _onHoldToolChanged.Invoke();
}

MobileActiveTool* ActiveToolHolder::ActiveTool() const { return _activeTool.Get(); }

bool ActiveToolHolder::TryToGrab(MobileActiveTool* tool) {
    _activeTool = tool;
    if (!tool) return false;
    MoveToolToHolder(*tool);
    SetToolCollidersEnabled(*tool, false);
    tool->OnGrabbed();
    // Raised last, so listeners find the tool posed, its colliders off and the active tool set.
    SetHold(true);
    _onGrabTool.Invoke();
    return true;
}

bool ActiveToolHolder::TryToGrab(Voq::Grabbable* grabbable) {
    if (!grabbable) return false;
    return TryToGrab(grabbable->GetGameObject()->GetComponent<MobileActiveTool>());
}

void ActiveToolHolder::MoveToolToHolder(MobileActiveTool& tool) {
    const MobileGrabPose* grabPose = tool.GetGameObject()->GetComponent<MobileGrabPose>();
    const engine::Pose pose = grabPose ? grabPose->TargetLocalPose() : engine::Pose::Identity();
    engine::Transform* t = tool.GetTransform();
    t->SetParent(GetTransform(), true);
    t->SetLocalPositionAndRotation(pose.position, pose.rotation);
    engine::Transform* offset = workOffsetHolder.Get();
    if (!offset) return;
    const engine::Transform* work = tool.WorkPoint();
    // The pivot must reach the work point before the tool becomes its child; moved afterwards, it
    // would drag the tool along and the two would never line up.
    offset->SetPositionAndRotation(work->Position(), work->Rotation());
    t->SetParent(offset, true);
    _workOffsetHolderDefaultLocalPose = engine::Pose(offset->LocalPosition(), offset->LocalRotation());
}

void ActiveToolHolder::SetToolCollidersEnabled(MobileActiveTool& tool, bool enabled) {
    if (enabled) {
        for (const auto& c : _pausedColliders)
            if (engine::Collider* collider = c.Get()) collider->SetEnabled(true);
        _pausedColliders.clear();
        return;
    }
    // Only solid colliders that were on are remembered, so one that was already off stays off
    // after release.
    for (engine::Collider* collider : tool.GetGameObject()->GetComponents<engine::Collider>())
        if (collider->Enabled() && !collider->IsTrigger()) {
            collider->SetEnabled(false);
            _pausedColliders.emplace_back(collider);
        }
}

void ActiveToolHolder::TryToRelease() {
    if (!_hold) return;
    SetHold(false);
    MobileActiveTool* tool = _activeTool.Get();
    if (tool) {
        SetToolCollidersEnabled(*tool, true);
        tool->GetTransform()->SetParent(nullptr, true);
        tool->ResetScale();
        // The tool's grab-state keeper puts it back in its shelf place.
        if (auto* state = tool->GetGameObject()->GetComponent<GrabStateChecker>()) state->TeleportBack();
    }
    // The active tool is cleared after this event, so listeners can still ask which tool was let
    // go.
    _onReleaseTool.Invoke();
    _activeTool.Reset();
}

void ActiveToolHolder::MoveToInteractionPoint(engine::Vector3 point, engine::Vector3 normal, bool instant, float dt) {
    engine::Transform* offset = workOffsetHolder.Get();
    if (!offset) return;
    const engine::Quaternion goal = engine::Quaternion::LookRotation(-normal);
    if (instant) {
        PlaceToInteractionPoint(point, goal);
        return;
    }
    // Share of the remaining distance covered this frame: a speed of 10 and a dt of 0.02 give 0.2,
    // a fifth of the way. The clamp stops a long frame from overshooting the point.
    const float k = syncWithInteractionPointSpeed * dt;
    const engine::Vector3 current = offset->Position();
    PlaceToInteractionPoint(current + (point - current) * std::clamp(k, 0.0f, 1.0f),
                            engine::Quaternion::Lerp(offset->Rotation(), goal, k));
}

// Blends between two fixed poses, so the result depends on progress alone and not on the frame
// time or the current pose.
void ActiveToolHolder::SmoothMoveToInteractionPoint(const engine::Pose& fromPose, const engine::Pose& toPose,
                                                    float progress01) {
    PlaceToInteractionPoint(engine::Vector3::Lerp(fromPose.position, toPose.position, progress01),
                            engine::Quaternion::LerpUnclamped(fromPose.rotation, toPose.rotation, progress01));
}

void ActiveToolHolder::PlaceToInteractionPoint(engine::Vector3 position, engine::Quaternion rotation) {
    engine::Transform* offset = workOffsetHolder.Get();
    if (!offset) return;
    offset->SetPosition(position);
    offset->SetRotation(rotation);
}

// The stored pose is local, so the tool returns to the hand even if the holder has moved since the
// grab.
void ActiveToolHolder::RestoreHandHeldPose() {
    if (engine::Transform* offset = workOffsetHolder.Get())
        offset->SetLocalPositionAndRotation(_workOffsetHolderDefaultLocalPose.position,
                                            _workOffsetHolderDefaultLocalPose.rotation);
}

// This is the pose of the work point, not of the tool's own origin.
engine::Pose ActiveToolHolder::ToolWorldPose() const {
    const engine::Transform* offset = workOffsetHolder.Get();
    return offset ? engine::Pose(offset->Position(), offset->Rotation()) : engine::Pose::Identity();
}

void ActiveToolHolder::SetToolSize(float toolSize01) {
    if (!_hold) return;  // edit mode is exactly while this holder holds a tool
    _currentToolSize01 = toolSize01;
    if (MobileActiveTool* tool = _activeTool.Get()) tool->SetToolSize(toolSize01, _currentToolSizeMultiplier01);
    _onChangeSize.Invoke(toolSize01);
}

void ActiveToolHolder::SetToolSizeMultiplier(float multiplier01) {
    // Kept even with no tool held, while a size is dropped then; the next accepted size picks the
    // multiplier up.
    _currentToolSizeMultiplier01 = multiplier01;
    SetToolSize(_currentToolSize01);
}

}  // namespace Game::Mobile
