#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/DreadStemType.h"
#include "engine/content/JsonMapper.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/MeshResources.h"
#include "engine/content/MathFields.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Coroutine.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game {

class DreadStem;

/// A grabbable decoration (a bead, a cuff) that the player puts on a lock: released near a compatible stem it
/// clings to the curve at a parameter and follows it; released elsewhere it falls and destroys itself after a few
/// seconds.
class DreadStemAttachment : public Voq::GrabbableEvents {
public:
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Holds the item's colliders; active only while the item is free.
    engine::Ref<engine::GameObject> colliderRoot;
    /// Holds the item's visible mesh.
    engine::Ref<engine::Transform> viewRoot;
    std::shared_ptr<engine::Material> ghostPreviewMaterial;
    /// Key of the item's template.
    std::string itemId;
    /// Tube radius at which the item has scale 1.
    float referenceStemRadius = 0.02f;
    engine::Vector2 scaleRange{0.75f, 1.5f};
    /// Farthest distance from a stem curve at which it attaches, metres.
    float maxAttachDistance = 0.2f;
    /// Seconds a free item lives.
    float selfDestructionTime = 3.0f;
    std::vector<DreadStemType> compatibleDreadTypes;
    engine::SerializedEvent<> onPlacedOnDread;
    engine::SerializedEvent<> onRemovedFromDread;

    ENGINE_FIELDS(DreadStemAttachment, rigidbody, colliderRoot, viewRoot, ghostPreviewMaterial, itemId,
                  referenceStemRadius, scaleRange, maxAttachDistance, selfDestructionTime, compatibleDreadTypes,
                  onPlacedOnDread, onRemovedFromDread)

    void OnCreated() override;
    void OnStarted() override;
    void OnGrab(Voq::Grabber* grabber) override;
    void OnRelease() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    const std::string& ItemId() const { return itemId; }
    float ReferenceStemRadius() const { return referenceStemRadius; }
    float MinScale() const { return scaleRange.x; }
    float MaxScale() const { return scaleRange.y; }
    DreadStem* AttachedDread() const { return _attachedDread.Get(); }
    float AttachedAtT() const { return _attachedAtT; }
    void SetAttachedAtT(float t) { _attachedAtT = t; }
    /// Runs at the next grab only.
    void SetOnNextGrabOneTimeHook(std::function<void()> hook) { _onNextGrabOneTimeHook = std::move(hook); }
    /// Kinematic and not grabbable: a still copy in a preview.
    void ConfigureAsPreviewObject();
    bool CheckStemTypeCompatibility(DreadStemType type) const;
    /// The nearest curve point of a compatible registered stem within reach (away from its root and tip ends).
    bool TryFindDreadAttachPoint(DreadStem*& stem, float& t, engine::Vector3& point) const;
    /// Attaches to the nearest stem found, which sways under the new weight.
    bool TryAttachToClosestDread();
    void HandleOnAttachedToDread(DreadStem* stem);
    void HandleOnDetachedFromDread(DreadStem* stem);
    /// Destroys the item after selfDestructionTime (replacing any pending countdown); only while active.
    void StartSelfDestructionRoutine();
    void CancelSelfDestructionRoutine();
    bool IsHeld() const { return _isHeld; }

private:
    void SetFree(bool free);

    engine::Ref<DreadStem> _attachedDread;
    float _attachedAtT = 0.0f;
    engine::Vector3 _origScale = engine::Vector3::One();
    std::function<void()> _onNextGrabOneTimeHook;
    engine::Coroutine _selfDestructionRoutine;
    std::shared_ptr<engine::Mesh> _ghostPreviewMesh;
    engine::Matrix4x4 _ghostPreviewLocalMatrix = engine::Matrix4x4::Identity();
    bool _isHeld = false;
};

}  // namespace Game
