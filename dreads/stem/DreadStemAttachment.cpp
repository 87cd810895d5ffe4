/*
 * Moves a decoration between three states: held, free and attached to a stem. A grab takes it off
 * its stem, and a release frees it and then looks for a curve point within reach. The stem's
 * AddAttachmentItem and RemoveAttachmentItem call back into the two Handle methods, which alone
 * change _attachedDread, so physics, scale and the countdown follow from there. While the item is
 * held, the same search places a ghost at the spot where a release would attach it.
 */
#include "dreads/stem/DreadStemAttachment.h"

#include <algorithm>
#include <limits>

#include "core/utils/CoroutineUtils.h"
#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {

using engine::Vector3;

void DreadStemAttachment::OnCreated() {
    GrabbableEvents::OnCreated();
    _origScale = GetTransform()->LocalScale();
    engine::Transform* view = viewRoot.Get();
    std::shared_ptr<engine::Mesh> mesh;
    const engine::Transform* meshObject = nullptr;
    if (view) {
        if (auto* filter = view->GetGameObject()->GetComponentInChildren<engine::MeshFilter>(true);
            filter && filter->SharedMesh()) {
            mesh = filter->SharedMesh();
            meshObject = filter->GetTransform();
        } else if (auto* skinned = view->GetGameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
                   skinned && skinned->SharedMesh()) {
            mesh = skinned->SharedMesh();
            meshObject = skinned->GetTransform();
        }
    }
    // A mesh is found only through the view root, so past this check view and meshObject are both
    // non-null. Without a mesh the item still works but draws no ghost.
    if (!mesh) {
        engine::Log::Error("Failed to prepare ghost preview data for the dread stem attachment: " +
                           GetGameObject()->Name());
        return;
    }
    _ghostPreviewMesh = std::move(mesh);
    // Takes mesh vertices into the view root's space, so the ghost keeps any offset, turn or scale
    // of a nested mesh object.
    _ghostPreviewLocalMatrix = view->LocalToWorldMatrix().Inverse() * meshObject->LocalToWorldMatrix();
}

// A free item is moved by physics and can collide; otherwise it is kinematic with its colliders
// off.
void DreadStemAttachment::SetFree(bool free) {
    if (auto* body = rigidbody.Get()) body->SetIsKinematic(!free);
    if (auto* colliders = colliderRoot.Get()) colliders->SetActive(free);
}

// Until its first grab or attachment the item stays where it was put, and no countdown runs.
void DreadStemAttachment::OnStarted() {
    if (auto* body = rigidbody.Get()) body->SetIsKinematic(true);
    if (auto* colliders = colliderRoot.Get()) colliders->SetActive(false);
}

void DreadStemAttachment::OnGrab(Voq::Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    // Must be set before the stem lets go: the detach callback starts the self-destruction
    // countdown for an item that is not held.
    _isHeld = true;
    if (DreadStem* stem = _attachedDread.Get()) {
        stem->RemoveAttachmentItem(this);
        onRemovedFromDread.Invoke();
    }
    // Set again after the detach, which switched the colliders on; a held item keeps them off.
    if (auto* body = rigidbody.Get()) body->SetIsKinematic(false);
    if (auto* colliders = colliderRoot.Get()) colliders->SetActive(false);
    CancelSelfDestructionRoutine();
    if (_onNextGrabOneTimeHook) {
        // The member is emptied before the call, so a hook that sets a new one for the following
        // grab does not have it wiped.
        auto hook = std::move(_onNextGrabOneTimeHook);
        _onNextGrabOneTimeHook = nullptr;
        hook();
    }
}

void DreadStemAttachment::OnRelease() {
    GrabbableEvents::OnRelease();
    _isHeld = false;
    // Freed and unparented first, because a successful attach then makes the item kinematic again
    // and parents it to the stem.
    SetFree(true);
    GetTransform()->SetParent(nullptr, true);
    if (TryAttachToClosestDread()) onPlacedOnDread.Invoke();
    if (!_attachedDread.Get()) StartSelfDestructionRoutine();
}

void DreadStemAttachment::OnLateFrame() {
    // The ghost needs both a mesh and a material, and shows only in the hand.
    if (!_isHeld || !_ghostPreviewMesh || !ghostPreviewMaterial) return;
    DreadStem* stem = nullptr;
    float t = 0.0f;
    Vector3 point;
    if (!TryFindDreadAttachPoint(stem, t, point)) return;
    const auto p = stem->GetLastRenderedBasePoints();
    Vector3 position, scale;
    engine::Quaternion rotation;
    stem->EvalDreadAttachmentPose(p[0], p[1], p[2], t, referenceStemRadius, scaleRange.x, scaleRange.y, position,
                                  rotation, scale);
    const Vector3 world = GetTransform()->LossyScale();
    engine::Graphics::DrawMesh(
            _ghostPreviewMesh,
            engine::Matrix4x4::TRS(position, rotation, Vector3(scale.x * world.x, scale.y * world.y, scale.z * world.z)) *
                    _ghostPreviewLocalMatrix,
            ghostPreviewMaterial, 0);
}

void DreadStemAttachment::OnDestroyed() {
    // Leaves the stem's list, so the stem stops posing an item that is going away.
    if (DreadStem* stem = _attachedDread.Get()) stem->RemoveAttachmentItem(this);
}

void DreadStemAttachment::ConfigureAsPreviewObject() {
    if (auto* body = rigidbody.Get()) body->SetIsKinematic(true);
    if (auto* grabbable = GetComponent<Voq::Grabbable>()) grabbable->SetEnabled(false);
}

bool DreadStemAttachment::CheckStemTypeCompatibility(DreadStemType type) const {
    // An empty list fits no stem at all.
    return std::find(compatibleDreadTypes.begin(), compatibleDreadTypes.end(), type) != compatibleDreadTypes.end();
}

// On failure stem is null while t and point keep the caller's values.
bool DreadStemAttachment::TryFindDreadAttachPoint(DreadStem*& stem, float& t, Vector3& point) const {
    stem = nullptr;
    DreadRegistry* registry = DreadRegistry::Instance();
    if (!registry) return false;
    const Vector3 x = GetTransform()->Position();
    float bestD = std::numeric_limits<float>::max();
    for (DreadStem* candidate : registry->Stems()) {
        if (!CheckStemTypeCompatibility(candidate->StemType())) continue;
        const auto [p, pt] = candidate->FindClosestPointOnCurveVisual(x);
        // A stem whose nearest point falls in the outer tenth at either end is skipped, not
        // clamped: t = 0.95 gives no match even when the item touches the curve.
        if (pt < 0.1f || pt > 0.9f) continue;
        const float d = (x - p).SqrMagnitude();
        // Squared distances avoid a root: with a reach of 0.2 the limit is 0.04, so 0.15 away
        // (0.0225) passes. On a tie the stem registered first wins.
        if (d < maxAttachDistance * maxAttachDistance && d < bestD) {
            bestD = d;
            stem = candidate;
            t = pt;
            point = p;
        }
    }
    return stem != nullptr;
}

bool DreadStemAttachment::TryAttachToClosestDread() {
    DreadStem* stem = nullptr;
    float t = 0.0f;
    Vector3 point;
    if (!TryFindDreadAttachPoint(stem, t, point)) return false;
    // Stored before the stem takes the item, so that the parameter is already right when the stem
    // first poses it.
    _attachedAtT = t;
    stem->AddAttachmentItem(this);
    stem->ApplyForceVelocity(Vector3::Down(), 4.0f);
    return true;
}

void DreadStemAttachment::HandleOnAttachedToDread(DreadStem* stem) {
    _attachedDread = stem;
    SetFree(false);
    CancelSelfDestructionRoutine();
}

void DreadStemAttachment::HandleOnDetachedFromDread(DreadStem*) {
    _attachedDread = nullptr;
    SetFree(true);
    // The stem scales the item to its tube, so the scale saved at creation is put back.
    GetTransform()->SetLocalScale(_origScale);
    if (!_isHeld) StartSelfDestructionRoutine();
}

void DreadStemAttachment::StartSelfDestructionRoutine() {
    // Any earlier countdown ends even when the item is inactive and no new one starts.
    CancelSelfDestructionRoutine();
    if (!IsActiveAndEnabled()) return;
    engine::GameObject* self = GetGameObject();
    _selfDestructionRoutine =
            CoroutineUtils::InvokeDelayed(this, selfDestructionTime, [self] { engine::Object::Destroy(self); });
}

void DreadStemAttachment::CancelSelfDestructionRoutine() {
    if (_selfDestructionRoutine.IsRunning()) CoroutineUtils::StopCoroutineSafe(this, _selfDestructionRoutine);
    _selfDestructionRoutine = {};
}

}  // namespace Game
