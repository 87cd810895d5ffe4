/*
 * Turns the lever's local x angle into a percentage and on/off events every frame, and turns the
 * lever itself in the physics step. OnStarted must run first, because it finds the joint, body,
 * grab and audio components that the rest reads through null checks. The two loops share
 * initialOffset: OnFrame resets it while nobody holds the lever, and the first held physics step
 * captures it anew.
 */
#include "vr_framework/ui/Lever.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq {

namespace {
/// (a - low) / (high - low) x 100, or 0 for an empty range.
float PercentageIn(float a, float low, float high) {
    const float range = high - low;
    return std::fabs(range) > 1e-6f ? (a - low) / range * 100.0f : 0.0f;
}
}  // namespace

void Lever::OnCreated() { GetTransform()->SetLocalEulerAngles(engine::Vector3(InitialXRotation, 0, 0)); }

void Lever::OnStarted() {
    grab = GetComponent<Grabbable>();
    rb = GetComponent<engine::Rigidbody>();
    hingedJoint = GetComponent<engine::HingeJoint>();
    configJoint = GetComponent<engine::ConfigurableJoint>();
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource && (SwitchOnSound || SwitchOffSound))
        audioSource = GetGameObject()->AddComponent<engine::AudioSource>();
}

bool Lever::Held() const {
    const Grabbable* g = grab.Get();
    return g && g->BeingHeld;
}

void Lever::OnFrame() {
    const bool held = Held();
    // With AllowPhysicsForces off, the body is dynamic only while held; otherwise it is kinematic
    // and forces do not move it.
    if (engine::Rigidbody* body = rb.Get()) body->SetIsKinematic(!AllowPhysicsForces && !held);
    if (!held) initialOffset = engine::Quaternion::Identity();
    float angle = std::nearbyint(GetTransform()->LocalEulerAngles().x);  // halves to even
    // Folds 0..360 into -180..180 to match signed joint limits: 315 becomes -45, the low end of a
    // -45..45 hinge, instead of reading 400 percent.
    if (angle > 180.0f) angle -= 360.0f;
    LeverPercentage = GetAnglePercentage(angle);
    OnLeverChange(LeverPercentage);
    // With a tolerance of 1.25 the lever switches on above 97.75 and off below 2.25. Between the
    // two it keeps its state, so jitter near one end cannot raise repeated events.
    if (LeverPercentage + SwitchTolerance > 99.0f && !switchedOn)
        OnLeverUp();
    else if (LeverPercentage - SwitchTolerance < 1.0f && switchedOn)
        OnLeverDown();
}

float Lever::GetAnglePercentage(float currentAngle) {
    if (const engine::HingeJoint* hinge = hingedJoint.Get())
        return PercentageIn(currentAngle, hinge->Limits().min, hinge->Limits().max);
    // An angle is measured against the joint's angular range (its linear limit is a distance).
    if (const engine::ConfigurableJoint* joint = configJoint.Get())
        return PercentageIn(currentAngle, joint->LowAngularXLimit().limit, joint->HighAngularXLimit().limit);
    return 0.0f;
}

void Lever::SetLeverAngle(float angle) {
    GetTransform()->SetLocalEulerAngles(engine::Vector3(std::clamp(angle, MinimumXRotation, MaximumXRotation), 0, 0));
}

void Lever::OnPhysicsStep() {
    engine::Transform* t = GetTransform();
    const float dt = engine::Time::FixedDeltaTime();
    Grabbable* g = grab.Get();
    Grabber* hand = g && g->BeingHeld ? g->GetPrimaryGrabber() : nullptr;
    if (hand) {
        const engine::Quaternion remembered = t->Rotation();
        const engine::Vector3 local = t->InverseTransformPoint(hand->GetTransform()->Position());
        // Dropping the hand's local x keeps the target in the lever's own y-z plane, so sideways
        // hand movement does not twist it off its axis.
        const engine::Vector3 target = t->TransformPoint(engine::Vector3(0, local.y, local.z));
        const engine::Vector3 forward = target - t->Position();
        // A hand on the pivot gives no direction to look along, so the rotation stays as it is.
        if (forward.SqrMagnitude() < 1e-12f) return;
        engine::Quaternion look = engine::Quaternion::LookRotation(forward, t->Up());
        // Identity means that no offset has been captured in this grab yet.
        if (engine::Quaternion::Dot(initialOffset, engine::Quaternion::Identity()) > 0.999999f)
            initialOffset = remembered * engine::Quaternion::Inverse(look);
        if (!SnapToGrabber) look = look * initialOffset;
        // The slerp fraction is per step: 0.02 s at speed 15 covers 0.3 of the remaining turn.
        t->SetRotation(UseSmoothLook ? engine::Quaternion::Slerp(remembered, look, dt * SmoothLookSpeed) : look);
        return;
    }
    // Eases to zero local rotation, not to InitialXRotation.
    if (ReturnToCenter && !AllowPhysicsForces)
        t->SetLocalRotation(
                engine::Quaternion::Slerp(t->LocalRotation(), engine::Quaternion::Identity(), dt * ReturnLookSpeed));
}

void Lever::PlaySwitch(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

void Lever::OnLeverChange(float percentage) { onLeverChange.Invoke(percentage); }

void Lever::OnLeverUp() {
    PlaySwitch(SwitchOnSound);
    // Listeners run before the flag changes, so SwitchedOn() still returns false inside them.
    onLeverUp.Invoke();
    switchedOn = true;
    if (DropLeverOnActivation)
        if (Grabbable* g = grab.Get()) g->DropItem(false, false);
}

void Lever::OnLeverDown() {
    PlaySwitch(SwitchOffSound);
    onLeverDown.Invoke();
    switchedOn = false;
    if (DropLeverOnActivation)
        if (Grabbable* g = grab.Get()) g->DropItem(false, false);
}

}  // namespace Voq
