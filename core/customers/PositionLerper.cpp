/*
 * Carries an object to the picture-frame spot in one tweened flight. DoLerp spends the single
 * permission, strips the grab parts, finds the target and hands its position to LerpPosition,
 * which starts two tweens on the same transform: one follows the path bent around the standing
 * customer, the other turns and grows the object. Both handles are kept so that a new flight or
 * the component's destruction can kill them.
 */
#include "core/customers/PositionLerper.h"

#include <algorithm>
#include <typeindex>

#include "core/customers/StandingCharacter.h"
#include "core/session/GameManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"

namespace Game {

namespace {

// The point of the segment a-b nearest to p.
engine::Vector3 ClosestOnSegment(engine::Vector3 a, engine::Vector3 b, engine::Vector3 p) {
    const engine::Vector3 ab = b - a;
    const float lengthSquared = engine::Vector3::Dot(ab, ab);
    // Start and end coincide: there is no direction to project on, and the division below would be
    // by zero.
    if (lengthSquared <= 0.0f) return a;
    // The clamp keeps the result on the segment: with a (0,0,0), b (2,0,0) and p (3,1,0) the
    // quotient is 6/4 = 1.5, which becomes 1 and gives b.
    return a + ab * engine::Mathf::Clamp01(engine::Vector3::Dot(p - a, ab) / lengthSquared);
}

}  // namespace

void PositionLerper::OnStarted() { FindTarget(); }

void PositionLerper::FindTarget() {
    if (_target) return;
    if (auto* frame = engine::GameObject::FindWithTag("PictureFrame")) _target = frame->GetTransform();
}

void PositionLerper::Unparent() {
    FindTarget();
    GetTransform()->SetParent(nullptr, true);
    if (_target) GetTransform()->SetRotation(_target->Rotation());
}

void PositionLerper::DoLerp() {
    if (!_canLerp) return;
    _canLerp = false;
    CleanupGrabbable();
    FindTarget();
    if (!_target) {
        engine::Log::Warning("The brief has no picture-frame spot (an object tagged \"PictureFrame\") to fly to", this);
        return;
    }
    LerpPosition(_target->Position());
}

void PositionLerper::CleanupGrabbable() {
    engine::GameObject* self = GetGameObject();
    if (auto* body = self->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    } else {
        engine::Log::Warning("The brief " + self->Name() + " has no rigid body to stop", this);
    }
    // The grab parts belong to the headset framework; they are found by their registered names.
    for (const char* name : {"GrabbableSceneEvents", "Grabbable"}) {
        const auto* type = engine::ComponentRegistry::Find(name);
        if (!type) continue;
        for (std::size_t i = 0; i < self->ComponentCount(); ++i) {
            engine::Component* component = self->GetComponentAt(i);
            // The exact type is compared, so a component of a class derived from a registered one
            // stays.
            if (component && std::type_index(typeid(*component)) == type->Type()) engine::Object::Destroy(component);
        }
    }
}

std::vector<engine::Vector3> PositionLerper::CreateClipboardTrajectory(const engine::Vector3& startPosition,
                                                                       const engine::Vector3& targetPosition) const {
    auto* manager = GameManager::Instance();
    StandingCharacter* customer = manager ? manager->GetStandingCharacter() : nullptr;
    if (!customer) return {startPosition, targetPosition};
    const engine::Vector3 p = customer->GetTransform()->Position();
    const engine::Vector3 m = (startPosition + targetPosition) * 0.5f;
    const engine::Vector3 a(p.x, m.y, p.z);  // the point of the vertical through p nearest to m
    const engine::Vector3 b = ClosestOnSegment(startPosition, targetPosition, a);
    const engine::Vector3 d = (b - a).Normalized();
    // Pushes the path away from the customer: start (-1,1,0), target (1,1,0) and a customer at
    // (0,0,1) give a (0,1,1), b (0,1,0), d (0,0,-1) and, at 0.55, a middle point of (0,1,-0.55).
    return {startPosition, b + d * avoidCharacterDistance, targetPosition};
}

void PositionLerper::LerpPosition(const engine::Vector3& targetPosition) {
    const engine::Quaternion startRotation = GetTransform()->Rotation();
    const engine::Quaternion endRotation = _target ? _target->Rotation() : startRotation;
    const engine::Vector3 startScale = GetTransform()->LocalScale();
    // Relative to the present scale, so two completed flights would give 5.76 times the size;
    // DoLerp's flag lets through only one.
    const engine::Vector3 endScale = startScale * 2.4f;
    // Earlier tweens go first, or old and new ones would write the same transform.
    CancelLerpActions();
    engine::Transform* self = GetTransform();
    _move = engine::Tween::Path([self](engine::Vector3 position) { self->SetPosition(position); },
                                CreateClipboardTrajectory(self->Position(), targetPosition), moveDuration)
                    .SetEase(moveEase)
                    .SetLink(this);
    _rotateAndScale =
            engine::Tween::Value(
                    0.0f, 1.0f, moveDuration,
                    [self, startRotation, endRotation, startScale, endScale](float p) {
                        self->SetRotation(engine::Quaternion::Lerp(startRotation, endRotation, p));
                        // An ease that overshoots can give p outside 0 to 1; the clamp holds the
                        // scale between its two ends.
                        self->SetLocalScale(engine::Vector3::Lerp(startScale, endScale, engine::Mathf::Clamp01(p)));
                    })
                    .SetEase(moveEase)
                    .SetLink(this);
}

void PositionLerper::CancelLerpActions() {
    _move.Kill();
    _rotateAndScale.Kill();
}

}  // namespace Game
