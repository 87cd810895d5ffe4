#pragma once

#include <map>
#include <memory>
#include <vector>

#include "customer_work/props/Prop.h"
#include "engine/core/Transform.h"
#include "engine/math/Pose.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace Game {

/// Glasses: a prop whose two temples fold in and out (open when shown or grabbed, closed when let go) and which,
/// while worn by a customer before the session is ready, draws late (render queue 3200) so it shows over the
/// customer's hair. Their box colliders give the customers' spring bones one box each, made once.
class Glasses : public Prop {
public:
    static constexpr int HighRenderQueue = 3200;

    float closedRotation = 90.0f;  ///< degrees each temple folds, about the up axis
    engine::Ref<engine::Transform> leftGlassesTemple;
    engine::Ref<engine::Transform> rightGlassesTemple;
    bool openByDefault = true;
    bool openOnGrab = true;
    bool openOnRelease = true;  ///< open when made visible again
    engine::Ref<Voq::GrabbableSceneEvents> grabbableEvents;

    bool IsOpen() const { return _isOpen; }

    /// The base steps, then the temples' poses remembered, opened as by default, the high render queue on a
    /// customer (groups 1 and 2), the head hitters off.
    void Init(int propGroup) override;
    /// Once: one box spring-bone collider per box collider below the glasses (inactive ones included), all off;
    /// later calls give the same ones.
    std::vector<engine::Ref<engine::SpringBoneCollider>> CreateSpringBoneColliders() override;
    void SubscribeToEvents() override { Prop::SubscribeToEvents(); }
    void OnGrab(Voq::Grabber* grabber) override;
    void OnRelease() override;
    void SetVisible(bool isVisible) override;
    /// The customer is ready: the original materials come back.
    void OnGameReady() override;
    /// Forgets the high-queue material copies.
    void Cleanup() override;

    /// Opens (the remembered poses) or folds (absolute turns of -/+closedRotation about up) both temples; nothing
    /// without both temples or when already so.
    void SetOpened(bool open);
    /// Every renderer below whose shared material draws below the high queue gets a copy at that queue (one copy
    /// per shared material); the shared material is saved.
    void SetHighRenderQueue();
    /// Every saved renderer gets its shared material back.
    void RestoreRenderQueue();
    /// The pose := the transform's local position and rotation, when there is a transform.
    static void LoadPose(engine::Pose& pose, const engine::Transform* transform);
    /// Detaches the glasses from their parent.
    void OnRemoteGrab();

    ENGINE_FIELDS_WITH_BASE(Glasses, Prop, closedRotation, leftGlassesTemple, rightGlassesTemple, openByDefault,
                            openOnGrab, openOnRelease, grabbableEvents)

private:
    engine::Pose _initialPoseLeft;
    engine::Pose _initialPoseRight;
    bool _isOpen = true;
    bool _springBoneCollidersMade = false;
    std::map<std::shared_ptr<engine::Material>, std::shared_ptr<engine::Material>> _highQueueCopies;
    std::vector<std::pair<engine::Ref<engine::Renderer>, std::shared_ptr<engine::Material>>> _savedMaterials;
};

}  // namespace Game
