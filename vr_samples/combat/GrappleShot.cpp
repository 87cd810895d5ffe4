/*
 * Works as a small state machine driven by two callbacks. While the gun is held and idle,
 * OnLateFrame aims each frame and stores the target, its rigid body and that body's parent.
 * OnTrigger then fires at the stored target, reels on later calls and drops once the trigger is
 * let up. Aiming stops while grappling, so the stored target stays fixed for the whole pull.
 * dropGrapple undoes what the reel changed, both on a trigger release and when the gun leaves the
 * hand.
 */
#include "vr_samples/combat/GrappleShot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/locomotion/Climbable.h"

namespace Voq::Samples {

void GrappleShot::OnStarted() {
    rig = PlayerRigParts::Find();
    audioSource = GetComponent<engine::AudioSource>();
}

bool GrappleShot::Held() const { return grab && grab->BeingHeld; }

void GrappleShot::OnLateFrame() {
    // requireRelease keeps aiming off after a grapple ends with the trigger still pulled. No new
    // target can be found then, so shootGrapple cannot fire again until the trigger drops below
    // 0.25.
    if (grappling || !Held() || requireRelease)
        hideGrappleHelper();
    else
        drawGrappleHelper();
    engine::LineRenderer* rope = GrappleLine.Get();
    if (!rope) return;
    if (grappling && validTargetFound && Held() && MuzzleTransform && HitTargetMarker) {
        rope->GetGameObject()->SetActive(true);
        rope->SetPositionCount(2);
        rope->SetPosition(0, MuzzleTransform->Position());
        rope->SetPosition(1, HitTargetMarker->Position());
    } else {
        rope->GetGameObject()->SetActive(false);
    }
}

// Changes visibility only. The hidden marker's transform still serves as the rope's end and the
// point distances are measured to.
void GrappleShot::hideGrappleHelper() {
    if (engine::Transform* marker = HitTargetMarker.Get()) marker->GetGameObject()->SetActive(false);
    if (engine::LineRenderer* line = HelperLine.Get()) line->GetGameObject()->SetActive(false);
}

void GrappleShot::drawGrappleHelper() {
    engine::Transform* marker = HitTargetMarker.Get();
    engine::Transform* muzzle = MuzzleTransform.Get();
    if (!marker || !muzzle) return;
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(muzzle->Position(), muzzle->Forward(), hit, MaxRange, GrappleLayers,
                                                engine::QueryTriggerInteraction::Ignore);
    // rfind with position 0 is a starts-with test. The miss is checked first because hit.collider
    // is meaningful only after a hit.
    if (!found || hit.collider->GetGameObject()->Name().rfind("Grapple", 0) == 0) {
        hideGrappleHelper();
        validTargetFound = false;
        isDynamic = false;
        return;
    }
    marker->GetGameObject()->SetActive(true);
    marker->SetPositionAndRotation(hit.point,
                                   engine::Quaternion::FromToRotation(engine::Vector3::Forward(), hit.normal));
    marker->SetLocalScale(engine::Vector3::One());
    if (engine::LineRenderer* line = HelperLine.Get()) {
        line->GetGameObject()->SetActive(true);
        line->SetPositionCount(2);
        line->SetPosition(0, muzzle->Position());
        line->SetPosition(1, hit.point);
    }
    grappleTargetRigid = hit.collider->AttachedRigidbody();
    grappleTargetCollider = hit.collider;
    engine::Rigidbody* body = grappleTargetRigid.Get();
    // Decided while aiming and then kept: reeling changes the body's gravity and kinematic state,
    // so later steps must test this flag and not the body.
    isDynamic = body && !body->IsKinematic() && body->UseGravity();
    // The marker rides along with what it marks.
    marker->SetParent(nullptr, true);
    // Set again now that the marker has no parent, so that one is also its world scale.
    marker->SetLocalScale(engine::Vector3::One());
    engine::Transform* hitT = hit.collider->GetTransform();
    // Only x and y are compared: a scale of (4, 4, 1) takes the marker as a child, (4, 1, 4) does
    // not unless the body is dynamic. Otherwise the marker stays unparented at the hit point.
    if (hitT->LocalScale().x == hitT->LocalScale().y || isDynamic) marker->SetParent(hitT, true);
    validTargetFound = true;
    grappleTargetParent = isDynamic ? body->GetTransform()->Parent() : nullptr;
}

void GrappleShot::OnTrigger(float triggerValue) {
    // Measured before the trigger is handled, because reelInGrapple picks between pulling and
    // holding by this value.
    currentGrappleDistance =
            grappling && MuzzleTransform && HitTargetMarker
                    ? engine::Vector3::Distance(MuzzleTransform->Position(), HitTargetMarker->Position())
                    : 0.0f;
    if (triggerValue >= 0.25f) {
        if (grappling)
            reelInGrapple(triggerValue);
        else
            shootGrapple();
        if (grappling) {
            GrabbableEvents::OnTrigger(triggerValue);
            return;
        }
    } else {
        grappling = false;
        requireRelease = false;
    }
    // wasGrappling outlives grappling, so the first call below 0.25 still releases the target.
    // dropGrapple clears it, which makes the release run once.
    if (wasGrappling) dropGrapple();
    GrabbableEvents::OnTrigger(triggerValue);
}

void GrappleShot::shootGrapple() {
    if (!validTargetFound) return;
    if (engine::AudioSource* audio = audioSource.Get()) {
        audio->SetPitch(engine::Time::TimeScale());
        audio->SetClip(GrappleShotSound);
        audio->Play();
    }
    grappling = wasGrappling = requireRelease = true;
}

void GrappleShot::reelInGrapple(float triggerValue) {
    if (!validTargetFound) return;
    engine::Collider* target = grappleTargetCollider.Get();
    if (!target || !target->Enabled()) {
        // Ends without the release step: gravity and a taken hold stay until the gun is let go.
        grappling = wasGrappling = validTargetFound = isDynamic = false;
        return;
    }
    engine::Transform* muzzle = MuzzleTransform.Get();
    engine::Transform* marker = HitTargetMarker.Get();
    if (!muzzle || !marker) return;
    engine::Rigidbody* body = grappleTargetRigid.Get();
    // Beyond MinReelDistance something is pulled, either the loose body or the player; at or below
    // it the body or the player is held in place.
    if (currentGrappleDistance > MinReelDistance) {
        if (isDynamic && body) {
            // Undoes the hold below, in case the body was already fixed to the gun and is now
            // farther away again.
            body->SetIsKinematic(false);
            body->GetTransform()->SetParent(grappleTargetParent.Get(), true);
            body->SetUseGravity(false);
            // The velocity gain grows with distance: a body 5 units from the muzzle gains 0.5
            // units per second on each call.
            body->AddForce((muzzle->Position() - body->GetTransform()->Position()) * 0.1f,
                           engine::ForceMode::VelocityChange);
        } else {
            // The offset is not normalized, so the pull weakens on approach: with GrappleReelForce
            // 0.5, 6 units away gives 3 and 2 units away gives 1.
            const engine::Vector3 pull = (marker->Position() - muzzle->Position()) * GrappleReelForce;
            rig.ToggleGravity(false);
            if (SmoothLocomotion* smooth = rig.smoothLocomotion.Get()) {
                if (smooth->ControllerType == PlayerControllerType::Rigidbody) {
                    if (engine::Rigidbody* player = rig.playerRigid.Get()) {
                        if (GrappleForceMode != engine::ForceMode::VelocityChange)
                            player->AddForce(pull * GrappleForce, GrappleForceMode);
                        else
                            player->SetVelocity(engine::Vector3::MoveTowards(
                                    player->Velocity(), pull * GrappleForce * engine::Time::FixedDeltaTime(), 1.0f));
                    }
                } else {
                    smooth->MoveCharacter(pull * engine::Time::DeltaTime() * triggerValue);
                }
            } else {
                rig.MoveCharacter(pull * engine::Time::DeltaTime() * triggerValue);
            }
        }
        return;
    }
    if (isDynamic && body) {
        // Kinematic and parented to the gun, the body follows the hand instead of falling or
        // drifting.
        body->SetVelocity(engine::Vector3::Zero());
        body->SetIsKinematic(true);
        body->GetTransform()->SetParent(GetTransform(), true);
    } else if (!climbing) {
        if (Climbable* hold = ClimbHelper.Get()) {
            hold->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
            if (PlayerClimbing* climb = rig.playerClimbing.Get(); climb && thisGrabber)
                climb->AddClimber(hold, thisGrabber.Get());
        }
        climbing = true;
    }
}

void GrappleShot::dropGrapple() {
    rig.ToggleGravity(true);
    // A body counts as dynamic only if it had gravity and was not kinematic when aimed at, so
    // these settings restore its earlier state.
    if (engine::Rigidbody* body = grappleTargetRigid.Get(); body && isDynamic) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        body->GetTransform()->SetParent(grappleTargetParent.Get(), true);
        if (auto* g = body->GetComponent<Grabbable>()) g->ResetParent();
    }
    if (Climbable* hold = ClimbHelper.Get()) {
        hold->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        if (PlayerClimbing* climb = rig.playerClimbing.Get(); climb && thisGrabber)
            climb->RemoveClimber(thisGrabber.Get());
    }
    // requireRelease is left out on purpose of the reset: only a trigger value below 0.25 clears
    // it.
    climbing = grappling = wasGrappling = validTargetFound = isDynamic = false;
}

void GrappleShot::OnGrab(Grabber* grabber) { GrabbableEvents::OnGrab(grabber); }

void GrappleShot::OnRelease() {
    // Runs ahead of the base handler because it needs thisGrabber to remove the climber.
    dropGrapple();
    GrabbableEvents::OnRelease();
}

}  // namespace Voq::Samples
