/*
 * Gives a new hit mark a random size and turn and an impact pitch, then starts the timer that
 * removes it after DestroyTime. TryAttachTo may move the decal out of the mark and under the hit
 * object. From then on the two have separate lifetimes, so the decal gets its own timed destroy.
 */
#include "vr_samples/combat/BulletHole.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Wait.h"
#include "vr_samples/combat/StaticObject.h"

namespace Voq::Samples {

void BulletHole::OnStarted() {
    const float scale = engine::Random::Range(0.75f, 1.5f);
    GetTransform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    if (engine::Transform* decal = BulletHoleDecal.Get(); decal && RandomYRotation) {
        engine::Vector3 euler = decal->LocalEulerAngles();
        euler.z = engine::Random::Range(0.0f, 90.0f);
        decal->SetLocalEulerAngles(euler);
    }
    // Slow motion lowers the impact sound.
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->SetPitch(engine::Time::TimeScale());
    StartCoroutine(DestroyLater(DestroyTime));
}

void BulletHole::TryAttachTo(engine::Collider* col) {
    engine::Transform* decal = BulletHoleDecal.Get();
    if (!col || !decal) return;
    engine::Transform* hit = col->GetTransform();
    const engine::Vector3 s = hit->LocalScale();
    // A turned child of an unevenly scaled parent would look skewed, so only equal axes qualify:
    // (1, 1, 1) passes, (2, 1, 1) takes the other branch. The comparison is exact, with no
    // tolerance.
    if (s.x == s.y && s.y == s.z) {
        decal->SetParent(hit, true);
        engine::Object::Destroy(decal->GetGameObject(), DestroyTime);
    } else {
        engine::Object::Destroy(decal->GetGameObject(), IsMarkedStatic(col->GetGameObject()) ? DestroyTime : 0.1f);
    }
}

void BulletHole::DestroySelf() {
    GetTransform()->SetParent(nullptr, true);
    engine::Object::Destroy(GetGameObject());
}

engine::Routine BulletHole::DestroyLater(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    DestroySelf();
}

}  // namespace Voq::Samples
