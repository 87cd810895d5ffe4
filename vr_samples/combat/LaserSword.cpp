/*
 * Animates a blade's length each frame and cuts it short where a ray meets a surface. OnTrigger
 * only records whether the trigger is pulled; OnFrame combines that with the latched switch,
 * scales the blade, and then lets checkCollision shorten it and set Colliding. The pitch is chosen
 * last because it depends on that result.
 */
#include "vr_samples/combat/LaserSword.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq::Samples {

void LaserSword::OnFrame() {
    Grabbable* g = grab.Get();
    // The latch flips only in a hand but keeps its value afterwards, so a dropped sword can stay
    // lit.
    if (g && g->BeingHeld)
        if (const InputBridge* bridge = input.Get(); bridge && bridge->BButtonDown) SaberSwitchOn = !SaberSwitchOn;
    if (engine::Transform* blade = BladeTransform.Get()) {
        const engine::Vector3 target =
                BladeEnabled || SaberSwitchOn ? engine::Vector3::One() : engine::Vector3(1, 0, 1);
        // Covers a share of the remaining gap: at 0.02 s and speed 10 a blade goes from 0 to 0.2,
        // then 0.36. The clamp stops overshoot in frames longer than 0.1 s.
        blade->SetLocalScale(engine::Vector3::Lerp(
                blade->LocalScale(), target, engine::Mathf::Clamp01(engine::Time::DeltaTime() * LaserActivateSpeed)));
        blade->GetGameObject()->SetActive(blade->LocalScale().y >= 0.01f);
    }
    checkCollision();
    if (engine::AudioSource* audio = CollisionAudio.Get()) audio->SetPitch(Colliding ? 2.0f : 1.0f);
}

void LaserSword::checkCollision() {
    Colliding = false;
    engine::ParticleSystem* sparks = CollisionParticle.Get();
    engine::Transform* blade = BladeTransform.Get();
    engine::Transform* from = RaycastTransform.Get();
    const bool on = blade && (BladeEnabled || SaberSwitchOn);
    engine::RaycastHit hit;
    if (on && from &&
        engine::Physics::Raycast(from->Position(), from->Up(), hit, LaserLength, LaserCollision,
                                 engine::QueryTriggerInteraction::Ignore)) {
        if (!sparks) return;
        engine::Vector3 s = blade->LocalScale();
        // Scale 1 stands for LaserLength, so a hit at 0.5 with a length of 2 gives 0.25.
        s.y = hit.distance / LaserLength;
        blade->SetLocalScale(s);
        if (engine::Transform* holder = sparks->GetTransform()->Parent())
            holder->SetPositionAndRotation(hit.point,
                                           engine::Quaternion::FromToRotation(engine::Vector3::Up(), hit.normal));
        if (!sparks->IsPlaying()) sparks->Play();
        // A latched sword can touch a surface with no hand on it, and then there is no controller
        // to vibrate.
        if (Grabber* hand = thisGrabber.Get())
            if (InputBridge* bridge = input.Get()) bridge->VibrateController(0.2f, 0.1f, 0.1f, hand->HandSide);
        Colliding = true;
        return;
    }
    if (sparks) sparks->Pause();
}

void LaserSword::OnTrigger(float triggerValue) {
    BladeEnabled = triggerValue > 0.2f;
    GrabbableEvents::OnTrigger(triggerValue);
}

}  // namespace Voq::Samples
