/*
 * Runs the bow from the held grabbable and the drawing hand's position. Each frame measures the
 * draw from the knock's offset, may nock a new arrow, then moves the knock to the hand, puts the
 * arrow on the knock and checks whether the hand let go. GrabArrow fills arrowGrabber,
 * GrabbedArrow and arrowGrabbable together, the per-frame steps read them, and ReleaseArrow shoots
 * and clears all three. ClosestGrabber has to be set before an arrow can be nocked.
 */
#include "vr_samples/combat/Bow.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_samples/combat/Arrow.h"
#include "vr_samples/combat/ClipInterval.h"

namespace Voq::Samples {

void Bow::OnStarted() {
    // This local position is the zero point of the draw: the percentage is measured from it and
    // the string returns to it.
    if (engine::Transform* knock = ArrowKnock.Get()) initialKnockPosition = knock->LocalPosition();
    bowGrabbable = GetComponent<Grabbable>();
    audioSource = GetComponent<engine::AudioSource>();
    drawDefs = {{30, 0.1f, 0.1f}, {40, 0.1f, 0.1f}, {50, 0.1f, 0.1f}, {60, 0.1f, 0.1f},
                {70, 0.1f, 0.1f}, {80, 0.1f, 0.1f}, {90, 0.1f, 0.9f}, {100, 0.1f, 1.0f}};
}

bool Bow::BowHeld() const { return bowGrabbable && bowGrabbable->BeingHeld; }

engine::Transform* Bow::ActiveArrowRest() const {
    Grabber* holder = bowGrabbable ? bowGrabbable->GetPrimaryGrabber() : nullptr;
    if (holder && holder->HandSide == ControllerHand::Right && ArrowRestLeftHanded) return ArrowRestLeftHanded.Get();
    return ArrowRest.Get();
}

// Reads the trigger of the hand that isn't holding the bow. Without a primary grabber it falls
// back to the left trigger.
float Bow::OtherHandTrigger() const {
    const InputBridge* bridge = input.Get();
    Grabber* holder = bowGrabbable ? bowGrabbable->GetPrimaryGrabber() : nullptr;
    if (!bridge) return 0.0f;
    return holder && holder->HandSide == ControllerHand::Left ? bridge->RightTrigger : bridge->LeftTrigger;
}

// Reads the button that actually holds the arrow, on the hand that drew it. If a reference is
// missing or the button is another kind, the result is 0, which OnFrame takes as letting go.
float Bow::GrabArrowInput() const {
    Grabber* hand = arrowGrabber.Get();
    Grabbable* arrow = arrowGrabbable.Get();
    const InputBridge* bridge = input.Get();
    if (!hand || !arrow || !bridge) return 0.0f;
    const bool left = hand->HandSide == ControllerHand::Left;
    switch (hand->GetGrabButton(arrow)) {
        case GrabButton::Trigger:
            return left ? bridge->LeftTrigger : bridge->RightTrigger;
        case GrabButton::Grip:
            return left ? bridge->LeftGrip : bridge->RightGrip;
        default:
            return 0.0f;
    }
}

void Bow::UpdateDrawPercent() {
    _lastDrawPercent = _drawPercent;
    // Uses the knock's offset, not the hand's distance: 0.15 m with the default 0.3 m maximum is
    // 50 %. As this runs before the knock moves, it reflects where the string was left last frame.
    if (engine::Transform* knock = ArrowKnock.Get())
        _drawPercent =
                engine::Vector3::Distance(knock->LocalPosition(), initialKnockPosition) / MaxStringDistance * 100.0f;
    if (engine::Text* ui = PercentageUI.Get()) ui->SetText(std::to_string(static_cast<int>(_drawPercent)) + "%");
}

void Bow::CheckDrawHaptics() {
    if (_drawPercent < _lastDrawPercent) return;  // the string is easing
    const float now = engine::Time::Now();
    // OnFrame calls this twice while an arrow is nocked; the gap keeps the second call from
    // pulsing again in the same frame.
    if (now - _lastDrawHapticTime < 0.11f) return;
    for (const DrawDefinition& d : drawDefs) {
        if (d.DrawPercentage > _drawPercent || d.DrawPercentage == _lastDrawHaptic) continue;
        Grabber* hand = arrowGrabber.Get();
        InputBridge* bridge = input.Get();
        if (hand && bridge) {
            bridge->VibrateController(d.HapticFrequency, d.HapticAmplitude, 0.1f, hand->HandSide);
            _lastDrawHaptic = d.DrawPercentage;
            _lastDrawHapticTime = now;
        }
        return;
    }
}

void Bow::OnFrame() {
    UpdateDrawPercent();
    CheckDrawHaptics();
    if (!BowHeld()) {
        // StringDistance hasn't been refreshed yet this frame, so the shot uses the last measured
        // distance.
        if (GrabbedArrow) ReleaseArrow();
        ResetStringPosition();
        return;
    }
    // Taken again from the reference each frame, so an arrow destroyed while nocked stops counting
    // as held.
    holdingArrow = static_cast<bool>(GrabbedArrow);
    // Taking an arrow needs the trigger above 0.75, while the release below needs 0.2 or less. A
    // trigger resting at 0.5 therefore neither takes a new arrow nor drops a nocked one.
    if (CanGrabArrowFromKnock && CanGrabArrow && OtherHandTrigger() > 0.75f && !holdingArrow) ResetArrowFromKnock();
    if (!GrabbedArrow) ResetStringPosition();
    Grabber* hand = arrowGrabber.Get();
    StringDistance =
            hand ? engine::Vector3::Distance(GetTransform()->Position(), hand->GetTransform()->Position()) : 0.0f;
    if (GrabbedArrow) {
        // The knock goes first because alignArrow places the arrow on it.
        SetKnockPosition();
        alignArrow();
        // Once per draw: the flag stays set until ReleaseArrow clears it.
        if (!playedDrawSound && _drawPercent > 30.0f) {
            if (engine::AudioSource* audio = audioSource.Get()) PlayClipInterval(*audio, 0.0f, 1.66f, 0.4f);
            playedDrawSound = true;
        }
        CheckDrawHaptics();
        if (GrabArrowInput() <= 0.2f) ReleaseArrow();
    }
    alignBow();
}

void Bow::ResetArrowFromKnock() {
    engine::Transform* knock = ArrowKnock.Get();
    engine::Transform* rest = ActiveArrowRest();
    if (!knock) return;
    auto original = engine::Resources::Load<engine::GameObject>(ArrowTemplateName);
    if (!original) {
        engine::Log::Warning("Bow: no arrow template \"" + ArrowTemplateName + "\"", this);
        return;
    }
    engine::GameObject* made = engine::Object::Instantiate(original.get(), knock->Position(), knock->Rotation());
    if (rest) made->GetTransform()->LookAt(rest->Position());
    // The same trigger pull that takes the arrow must also hold it, since GrabArrowInput reads the
    // arrow's own grab button. ReleaseArrow sets it back to the grip for later pick-ups.
    if (auto* g = made->GetComponent<Grabbable>()) {
        g->AddControllerVelocityOnDrop = false;
        g->GrabButton = GrabButton::Trigger;
    }
    if (Arrow* arrow = made->GetComponent<Arrow>()) GrabArrow(arrow);
}

void Bow::SetKnockPosition() {
    engine::Transform* knock = ArrowKnock.Get();
    Grabber* hand = arrowGrabber.Get();
    if (!knock || !hand) return;
    // Within reach the knock sits in the hand. Beyond it, the knock starts from its rest position,
    // turns to the hand and moves 0.65 of the maximum that way, 0.195 m by default, while
    // StringDistance and so the shot's speed keep growing.
    if (StringDistance <= MaxStringDistance) {
        knock->SetPosition(hand->GetTransform()->Position());
    } else {
        knock->SetLocalPosition(initialKnockPosition);
        knock->LookAt(hand->GetTransform()->Position(), knock->Forward());
        knock->SetPosition(knock->Position() + knock->Forward() * (MaxStringDistance * 0.65f));
    }
    // The limits apply in local space after the move, so they hold however the bow is turned.
    engine::Vector3 local = knock->LocalPosition();
    if (IgnoreXPosition)
        if (engine::Transform* rest = ActiveArrowRest()) local.x = rest->LocalPosition().x;
    if (IgnoreYPosition) local.y = 0.0f;
    if (!AllowNegativeZ && local.z > initialKnockPosition.z) local.z = initialKnockPosition.z;
    knock->SetLocalPosition(local);
}

void Bow::ResetStringPosition() {
    // The step is the frame time times 100, clamped to 1: a 5 ms frame covers half the way, and
    // one of 10 ms or more lands exactly on the starting position.
    if (engine::Transform* knock = ArrowKnock.Get())
        knock->SetLocalPosition(engine::Vector3::Lerp(knock->LocalPosition(), initialKnockPosition,
                                                      engine::Mathf::Clamp01(engine::Time::DeltaTime() * 100.0f)));
}

void Bow::alignArrow() {
    Arrow* arrow = GrabbedArrow.Get();
    engine::Transform* knock = ArrowKnock.Get();
    if (!arrow || !knock) return;
    engine::Transform* t = arrow->GetTransform();
    // As a kinematic child the arrow follows the bow without physics pulling it away; ShootArrow
    // undoes both.
    t->SetParent(GetTransform(), true);
    if (auto* body = arrow->GetComponent<engine::Rigidbody>()) {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        body->SetIsKinematic(true);
    }
    // Position comes before LookAt, because the direction to the rest depends on where the arrow
    // stands.
    t->SetPosition(knock->Position());
    if (engine::Transform* rest = ActiveArrowRest()) t->LookAt(rest->Position());
}

void Bow::alignBow() {
    engine::Transform* model = BowModel.Get();
    if (!AlignBowToArrow || !model || !BowHeld()) return;
    // The share of the remaining turn covered this frame: 20 ms at the default speed of 20 gives
    // 0.4.
    const float t = engine::Time::DeltaTime() * AlignBowSpeed;
    if (holdingArrow) {
        if (Arrow* arrow = GrabbedArrow.Get())
            model->SetRotation(arrow->GetTransform()->Rotation());
        else
            model->SetLocalRotation(
                    engine::Quaternion::Slerp(model->LocalRotation(), engine::Quaternion::Identity(), t));
        // Copying the arrow's rotation can bring roll with it; zeroing local z keeps the model
        // upright relative to the bow.
        engine::Vector3 e = model->LocalEulerAngles();
        e.z = 0.0f;
        model->SetLocalEulerAngles(e);
    } else {
        model->SetLocalRotation(engine::Quaternion::Slerp(model->LocalRotation(), engine::Quaternion::Identity(), t));
    }
}

void Bow::ResetBowAlignment() {
    if (engine::Transform* model = BowModel.Get()) model->SetLocalEulerAngles(engine::Vector3::Zero());
}

// The order counts. The arrow is dropped while controller velocity is still off, so the hand's
// motion doesn't add to the shot, and it is shot after the drop so that ShootArrow has the last
// word on parent and body. The references are cleared at the end because the steps before read
// them. At the default force, 0.15 m of distance gives 7.5 m/s.
void Bow::ReleaseArrow() {
    if (engine::AudioSource* audio = audioSource.Get()) PlayClipInterval(*audio, 1.67f, 2.2f, 0.3f);
    if (Grabbable* g = arrowGrabbable.Get()) {
        g->GrabButton = GrabButton::Grip;
        g->DropItem(false, true);
        g->AddControllerVelocityOnDrop = true;
    }
    if (Arrow* arrow = GrabbedArrow.Get())
        arrow->ShootArrow(arrow->GetTransform()->Forward() * BowForce * StringDistance);
    if (Grabber* hand = arrowGrabber.Get()) hand->ResetHandGraphics();
    GrabbedArrow.Reset();
    arrowGrabbable.Reset();
    arrowGrabber.Reset();
    holdingArrow = false;
    playedDrawSound = false;
}

void Bow::OnRelease() {
    ResetBowAlignment();
    // This is a single easing step; OnFrame continues it while the bow isn't held.
    ResetStringPosition();
    GrabbableEvents::OnRelease();
}

void Bow::GrabArrow(Arrow* arrow) {
    Grabber* hand = ClosestGrabber.Get();
    if (!arrow || !hand) return;
    arrowGrabber = hand;
    GrabbedArrow = arrow;
    // Off while nocked, so the shaft can't collide with the bow or hand; the shot turns it on
    // again after a few physics steps.
    if (engine::Collider* shaft = arrow->ShaftCollider.Get()) shaft->SetEnabled(false);
    arrowGrabbable = arrow->GetComponent<Grabbable>();
    if (Grabbable* g = arrowGrabbable.Get()) {
        g->GrabItem(hand);
        hand->HeldGrabbable = g;
        g->AddControllerVelocityOnDrop = false;
    }
    // Keeps the shaft from hitting the first collider found under the tagged player. The ignored
    // pair isn't restored at release, so it holds in flight too.
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
        if (auto* playerCollider = player->GetComponentInChildren<engine::Collider>())
            if (engine::Collider* shaft = arrow->ShaftCollider.Get())
                engine::Physics::IgnoreCollision(*shaft, *playerCollider, true);
    holdingArrow = true;
}

}  // namespace Voq::Samples
