#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Pose.h"

#include <vector>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Voq {
class Grabbable;
}

namespace Game::Mobile {

class MobileActiveTool;

/// Holds the phone's tool: the tool hangs under workOffsetHolder by its work point, so posing that transform poses
/// the tool by the point it works with. Holding puts the game into edit mode; letting go sends the tool back to its
/// shelf place. A held tool's own solid colliders are off: it is placed on the hair, never pushed by it, and its
/// contacts with the head's mesh colliders would cost every physics step.
class ActiveToolHolder final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> workOffsetHolder;  ///< carries the held tool by its work point
    float syncWithInteractionPointSpeed = 15.0f;      ///< rate of the smooth move onto the hair point (x frame time)

    bool Hold() const { return _hold; }
    /// Stores a different value and raises OnHoldToolChanged; the same value does nothing.
    void SetHold(bool hold);
    MobileActiveTool* ActiveTool() const;
    engine::Event<>& OnGrabTool() { return _onGrabTool; }
    engine::Event<>& OnReleaseTool() { return _onReleaseTool; }
    engine::Event<>& OnHoldToolChanged() { return _onHoldToolChanged; }
    /// The new normalized size.
    engine::Event<float>& OnChangeSize() { return _onChangeSize; }

    /// Takes the tool into the holder (false for none).
    bool TryToGrab(MobileActiveTool* tool);
    /// Takes the grabbable's phone tool (false for none or a grabbable without one).
    bool TryToGrab(Voq::Grabbable* grabbable);
    /// Lets go of the held tool: detached, scale reset, back to its shelf, then OnReleaseTool (ActiveTool is still
    /// the tool while its listeners run). Nothing when nothing is held.
    void TryToRelease();

    /// Puts workOffsetHolder on the point facing into the surface, at once or moving towards it at the sync rate.
    void MoveToInteractionPoint(engine::Vector3 point, engine::Vector3 normal, bool instant, float dt);
    /// Between two poses by progress (position clamped, rotation interpolated).
    void SmoothMoveToInteractionPoint(const engine::Pose& fromPose, const engine::Pose& toPose, float progress01);
    /// World position, then world rotation of workOffsetHolder.
    void PlaceToInteractionPoint(engine::Vector3 position, engine::Quaternion rotation);
    /// Back to the hand-held pose recorded at the grab.
    void RestoreHandHeldPose();
    /// World pose of workOffsetHolder.
    engine::Pose ToolWorldPose() const;

    /// Only in edit mode: stores the size and sizes the held tool with the current multiplier; raises OnChangeSize.
    void SetToolSize(float toolSize01);
    /// Stores the multiplier and re-applies the current size.
    void SetToolSizeMultiplier(float multiplier01);
    float CurrentToolSize01() const { return _currentToolSize01; }
    float CurrentToolSizeMultiplier01() const { return _currentToolSizeMultiplier01; }

    ENGINE_FIELDS(ActiveToolHolder, workOffsetHolder, syncWithInteractionPointSpeed)

private:
    void MoveToolToHolder(MobileActiveTool& tool);
    void SetToolCollidersEnabled(MobileActiveTool& tool, bool enabled);

    bool _hold = false;
    engine::Ref<MobileActiveTool> _activeTool;
    std::vector<engine::Ref<engine::Collider>> _pausedColliders;  // the held tool's solid colliders, off while held
    engine::Pose _workOffsetHolderDefaultLocalPose;
    float _currentToolSize01 = 1.0f;
    float _currentToolSizeMultiplier01 = 0.5f;
    engine::Event<> _onGrabTool, _onReleaseTool, _onHoldToolChanged;
    engine::Event<float> _onChangeSize;
};

}  // namespace Game::Mobile
