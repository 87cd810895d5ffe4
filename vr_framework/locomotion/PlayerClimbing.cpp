/*
 * Moves the player's body opposite to the climbing hand, so that the hand seems to stay fixed to
 * what it grips. AddClimber hangs a grip transform on the climbable, and each late frame
 * checkClimbing compares hand and grip with their positions from the frame before. The result goes
 * to the rigid body, the smooth locomotion or the bare character controller, whichever the rig
 * has. Those earlier positions must be renewed after the move, since they are the baseline for the
 * next frame.
 */
#include "vr_framework/locomotion/PlayerClimbing.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/Climbable.h"
#include "vr_framework/locomotion/PlayerGravity.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"

namespace Voq {

using engine::Vector3;

void PlayerClimbing::OnStarted() { FindReferences(); }

void PlayerClimbing::FindReferences() {
    // The lookup runs once, from whichever caller comes first; components added to the player
    // later are not picked up.
    if (_started) return;
    _started = true;
    engine::GameObject* self = GetGameObject();
    characterController = self->GetComponentInChildren<engine::CharacterController>(true);
    smoothLocomotion = self->GetComponentInChildren<SmoothLocomotion>(true);
    playerGravity = self->GetComponentInChildren<PlayerGravity>(true);
    playerRigid = self->GetComponent<engine::Rigidbody>();
}

bool PlayerClimbing::IsRigidbodyPlayer() {
    // A negative value means not yet decided. The answer is then kept, so a later change of
    // ControllerType does not alter it.
    if (_isRigidbodyPlayer < 0) {
        FindReferences();
        const SmoothLocomotion* smooth = smoothLocomotion.Get();
        _isRigidbodyPlayer = smooth && smooth->ControllerType == PlayerControllerType::Rigidbody ? 1 : 0;
    }
    return _isRigidbodyPlayer == 1;
}

void PlayerClimbing::AddClimber(Climbable* climbable, Grabber* grab) {
    if (!climbable || !grab) return;
    // A hand is listed once at most; a repeated call returns before its grip is moved or its
    // controller vibrates again.
    if (std::any_of(climbers.begin(), climbers.end(),
                    [grab](const engine::Ref<Grabber>& c) { return c.Get() == grab; }))
        return;
    if (!grab->DummyTransform) {
        engine::GameObject* dummy = engine::GameObject::Create("DummyTransform");
        dummy->GetTransform()->SetParent(grab->GetTransform(), false);
        dummy->GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), engine::Quaternion::Identity());
        grab->DummyTransform = dummy->GetTransform();
    }
    engine::Transform* grip = grab->DummyTransform.Get();
    // The grip keeps its world pose as it becomes the climbable's child, so from here on it
    // follows the climbable and not the hand.
    grip->SetParent(climbable->GetTransform(), true);
    grab->PreviousPosition = grip->Position();
    if (ApplyHapticsOnGrab) {
        InputBridge::Instance()->VibrateController(VibrateFrequency, VibrateAmplitude, VibrateDuration, grab->HandSide);
    }
    climbers.emplace_back(grab);
}

void PlayerClimbing::RemoveClimber(Grabber* grab) {
    auto it = std::find_if(climbers.begin(), climbers.end(),
                           [grab](const engine::Ref<Grabber>& c) { return c.Get() == grab; });
    if (!grab || it == climbers.end()) return;
    if (engine::Transform* grip = grab->DummyTransform.Get()) {
        // The grip goes back to the hand's centre, ready for AddClimber to use again without
        // creating another.
        grip->SetParent(grab->GetTransform(), true);
        grip->SetLocalPosition(Vector3::Zero());
    }
    climbers.erase(it);
}

bool PlayerClimbing::GrippingAtLeastOneClimbable() {
    for (const engine::Ref<Grabber>& c : climbers) {
        if (const Grabber* g = c.Get(); g && g->HoldingItem()) return true;
    }
    // Hands that let go (or went away) without being removed.
    climbers.clear();
    return false;
}

Vector3 PlayerClimbing::ControllerPosition(const Grabber& grabber) const {
    const engine::Transform* t =
            grabber.HandSide == ControllerHand::Left ? LeftControllerTransform.Get() : RightControllerTransform.Get();
    return t ? t->Position() : grabber.GetTransform()->Position();
}

Vector3 PlayerClimbing::PreviousControllerPosition(const Grabber& grabber) const {
    return grabber.HandSide == ControllerHand::Left ? previousLeftControllerPosition : previousRightControllerPosition;
}

Grabber* PlayerClimbing::LeadingClimber() const {
    int holdingBefore = 0;
    const int last = static_cast<int>(climbers.size()) - 1;
    for (const engine::Ref<Grabber>& c : climbers) {
        Grabber* g = c.Get();
        if (!g || !g->HoldingItem()) continue;
        // The hand added last leads. With two hands holding, last is 1: the first only raises
        // holdingBefore to 1, and the second is returned.
        if (holdingBefore == last) return g;
        ++holdingBefore;
    }
    return nullptr;
}

void PlayerClimbing::OnLateFrame() {
    FindReferences();
    checkClimbing();
    // Stored after checkClimbing: storing them earlier would make every hand movement zero, and on
    // a rig that carries its controllers the body's own shift would count as hand movement in the
    // next frame.
    if (const engine::Transform* t = LeftControllerTransform.Get()) previousLeftControllerPosition = t->Position();
    if (const engine::Transform* t = RightControllerTransform.Get()) previousRightControllerPosition = t->Position();
}

void PlayerClimbing::checkClimbing() {
    GrippingClimbable = GrippingAtLeastOneClimbable();
    SmoothLocomotion* smooth = smoothLocomotion.Get();
    PlayerGravity* gravity = playerGravity.Get();
    // Movement and gravity are switched only when gripping starts or ends, not on each frame of
    // the climb.
    if (GrippingClimbable && !wasGrippingClimbable) {
        if (smooth) smooth->DisableMovement();
        if (gravity) gravity->ToggleGravity(false);
    } else if (!GrippingClimbable && wasGrippingClimbable) {
        if (smooth) smooth->EnableMovement();
        if (gravity) gravity->ToggleGravity(true);
    }

    if (GrippingClimbable) {
        moveDirection = Vector3::Zero();
        Grabber* lead = LeadingClimber();
        for (const engine::Ref<Grabber>& c : climbers) {
            Grabber* g = c.Get();
            if (!g || !g->HoldingItem()) continue;
            controllerMoveAmount = PreviousControllerPosition(*g) - ControllerPosition(*g);
            if (g == lead) {
                const engine::Transform* grip = g->DummyTransform.Get();
                const Vector3 gripNow = grip ? grip->Position() : g->GetTransform()->Position();
                // Hand movement is reversed and the grip's own movement added. A hand going from
                // height 1.5 to 1.4 gives +0.1, a grip rising from 2.00 to 2.02 adds 0.02, and the
                // body goes up by 0.12.
                moveDirection = controllerMoveAmount - (g->PreviousPosition - gripNow);
            }
        }

        if (smooth && smooth->ControllerType == PlayerControllerType::Rigidbody) {
            MoveRigidbody(lead);
        } else if (smooth) {
            smooth->MoveCharacter(moveDirection);
        } else if (engine::CharacterController* cc = characterController.Get()) {
            cc->Move(moveDirection);
        }

        // Every holding hand is renewed, not just the lead, so a hand that takes over the lead
        // starts from a position one frame old.
        for (const engine::Ref<Grabber>& c : climbers) {
            Grabber* g = c.Get();
            if (!g || !g->HoldingItem()) continue;
            const engine::Transform* grip = g->DummyTransform.Get();
            g->PreviousPosition = grip ? grip->Position() : g->GetTransform()->Position();
        }
    }
    wasGrippingClimbable = GrippingClimbable;
}

void PlayerClimbing::MoveRigidbody(const Grabber* lead) {
    engine::Rigidbody* rb = playerRigid.Get();
    if (!rb) return;
    const Vector3 offset = lead ? lead->GetTransform()->Position() - lead->PreviousPosition : Vector3::Zero();
    // With no lead or no offset the body keeps its present velocity; it is not stopped.
    if (offset.Magnitude() == 0.0f) return;
    // The minus sign drives the body against the hand's offset. At a fixed step of 0.02, an offset
    // of -0.1 in height gives a target of 4 upwards, and since each call changes the velocity by
    // at most 1, a body at rest needs four calls to reach it.
    const Vector3 target = offset * -2000.0f * engine::Time::FixedDeltaTime();
    rb->SetVelocity(Vector3::MoveTowards(rb->Velocity(), target, 1.0f));
}

}  // namespace Voq
