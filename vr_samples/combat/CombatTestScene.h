#pragma once

// Test scene for the sample weapons: the grab rig's simulated headset and hands, with the samples registered, a
// fixed 60 Hz physics step, and helpers for targets, walls and clips.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/world/WorldComponents.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_samples/VrSamplesComponents.h"
#include "vr_samples/combat/Damageable.h"

namespace Voq::Samples::test {

class CombatFixture : public Voq::test::GrabRigFixture {
protected:
    CombatFixture() {
        engine::RegisterWorldComponents();
        RegisterVrSamplesComponents();
        engine::ContentLoader::Install();  // Instantiate copies through it
        engine::Time::SetTimeScale(1.0f);
    }
    ~CombatFixture() override {
        engine::ContentLoader::Uninstall();
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedDeltaTime(kDt);
    }

    /// A box of the given size; with a body when dynamic (no gravity, so it stays where the test puts it).
    static engine::GameObject* MakeBox(const char* name, engine::Vector3 at, engine::Vector3 size, bool dynamic) {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (dynamic) o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return o;
    }
    /// A 1 m target box with a Damageable of the given health.
    static Damageable* MakeTarget(const char* name, engine::Vector3 at, float health = 100.0f, bool dynamic = false) {
        auto* d = MakeBox(name, at, engine::Vector3(1, 1, 1), dynamic)->AddComponent<Damageable>();
        d->Health = health;
        return d;
    }
    /// A silent clip of the given length.
    static std::shared_ptr<engine::AudioClip> Clip(float seconds, const char* name = "clip") {
        return std::make_shared<engine::AudioClip>(name, 1, 1000,
                                                   std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
    }
    /// Runs the frames of that many seconds of real (unscaled) time.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
};

}  // namespace Voq::Samples::test
