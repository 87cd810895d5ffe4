/*
 * Turns the trigger of a held tool into thrust on the player's rig. Rigidbody players get a force
 * that is stored here and applied in OnPhysicsStep; other rigs are moved directly in the trigger
 * call. Gravity is switched off by the jet or by the grab, and DisableGravityWhileHeld decides
 * whether stopJet or OnRelease turns it back on.
 */
#include "vr_samples/combat/HandJet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq::Samples {

void HandJet::OnStarted() {
    rig = PlayerRigParts::Find();
    audioSource = GetComponent<engine::AudioSource>();
}

void HandJet::OnTrigger(float triggerValue) {
    if (triggerValue > 0.25f)
        doJet(triggerValue);
    else
        stopJet();
    GrabbableEvents::OnTrigger(triggerValue);
}

void HandJet::doJet(float triggerValue) {
    moveDirection = GetTransform()->Forward() * JetForce;
    const SmoothLocomotion* smooth = rig.smoothLocomotion.Get();
    if (smooth && smooth->ControllerType == PlayerControllerType::Rigidbody)
        addRigidForce = moveDirection * triggerValue;
    else
        rig.MoveCharacter(moveDirection * engine::Time::DeltaTime() * triggerValue);
    rig.ToggleGravity(false);
    if (engine::AudioSource* audio = audioSource.Get(); audio && !audio->IsPlaying()) {
        audio->SetPitch(engine::Time::TimeScale());
        audio->Play();
    }
    if (engine::ParticleSystem* p = JetParticles.Get(); p && !p->IsPlaying()) p->Play();
    if (Grabbable* g = grab.Get(); g && g->BeingHeld && thisGrabber)
        if (InputBridge* bridge = input.Get()) bridge->VibrateController(0.1f, 0.5f, 0.2f, thisGrabber->HandSide);
}

void HandJet::stopJet() {
    if (engine::AudioSource* audio = audioSource.Get()) audio->Stop();
    if (engine::ParticleSystem* p = JetParticles.Get()) p->Stop();
    // With DisableGravityWhileHeld set, gravity has to stay off between bursts, so it is left to
    // OnRelease.
    if (!DisableGravityWhileHeld) rig.ToggleGravity(true);
    // Without this, OnPhysicsStep would go on pushing with the last stored force.
    addRigidForce = engine::Vector3::Zero();
}

void HandJet::OnPhysicsStep() {
    if (Grabbable* g = grab.Get(); g && g->BeingHeld && addRigidForce != engine::Vector3::Zero())
        if (engine::Rigidbody* body = rig.playerRigid.Get()) body->AddForce(addRigidForce, engine::ForceMode::Force);
}

void HandJet::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    if (DisableGravityWhileHeld) rig.ToggleGravity(false);
}

void HandJet::OnRelease() {
    stopJet();
    if (DisableGravityWhileHeld) rig.ToggleGravity(true);
    GrabbableEvents::OnRelease();
}

void HandJet::OnTriggerUp() {
    stopJet();
    GrabbableEvents::OnTriggerUp();
}

}  // namespace Voq::Samples
