// The spring bones of the generated customers, one frame at a time: Mia's ponytail (three bones and a tip, the
// head's sphere and, as the phone player would feed them, both hands' spheres) on the sitting and on the standing
// template, the customers turning back and forth so the tails swing against the head. The same frames with the
// chains switched off give the frame's cost without them. Every operator new of the process is counted; after
// warm-up a frame should make none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "customer_work/rig/RigComponents.h"
#include "engine/animation/SpringBones.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/world/WorldComponents.h"

#include "bench/CountingAllocator.h"

namespace {

using namespace engine;

// pairs sitting-and-standing Mias in a row, each ponytail fed the head's sphere and two hands.
class Customers {
public:
    explicit Customers(int pairs) {
        RegisterWorldComponents();
        Game::RegisterCustomerWorkRigComponents();
        for (int i = 0; i < pairs; ++i)
            for (const char* name : {"Prefabs/Characters/Mia_Sitting", "Prefabs/Characters/Mia_Standing"}) {
                auto templ = Resources::Load<GameObject>(name);
                if (!templ) return;
                Transform* customer = Object::Instantiate(templ.get())->GetTransform();
                customer->SetPosition({static_cast<float>(_customers.size()), 0, 0});
                _customers.push_back(customer);
                auto* bones = customer->GetGameObject()->GetComponentInChildren<SpringBones>();
                if (!bones || bones->Colliders().empty()) return;
                SpringBones::ColliderList list = bones->Colliders();
                for (float side : {-1.0f, 1.0f}) {
                    auto* hand = GameObject::Create("Hand")->AddComponent<SpringBoneCollider>();
                    hand->GetTransform()->SetPosition(customer->Position() + Vector3(side * 0.12f, 0.62f, -0.2f));
                    list.emplace_back(hand);
                }
                bones->SetColliders(std::move(list));
                _chains.push_back(bones);
            }
    }
    bool Ready(int pairs) const { return static_cast<int>(_chains.size()) == 2 * pairs; }
    void SetChainsEnabled(bool on) {
        for (SpringBones* b : _chains) b->SetEnabled(on);
    }
    void Frame() {
        _time += 1.0f / 60.0f;
        const float yaw = 40.0f * std::sin(_time * 3.0f);
        for (Transform* c : _customers) c->SetEulerAngles({0, yaw, 0});
        _engine.Step(1.0f / 60.0f);
    }
    int BonesPerChain() const { return _chains.empty() ? 0 : _chains.front()->BoneCount(); }

private:
    CapturingLogSink _quiet;  // the templates name game components this benchmark does not register
    Engine _engine{std::make_unique<ManualClock>()};
    std::vector<Transform*> _customers;
    std::vector<SpringBones*> _chains;
    float _time = 0.0f;
};

void RunFrames(benchmark::State& state, bool chains) {
    const int pairs = static_cast<int>(state.range(0));
    Customers customers(pairs);
    if (!customers.Ready(pairs)) {
        state.SkipWithError("no ponytail with its head collider in the customer templates");
        return;
    }
    customers.SetChainsEnabled(chains);
    for (int i = 0; i < 120; ++i) customers.Frame();  // warm-up: chains set up and swinging
    long frames = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        customers.Frame();
        ++frames;
    }
    state.counters["chains"] = chains ? 2 * pairs : 0;
    state.counters["bonesPerChain"] = customers.BonesPerChain();
    state.counters["allocationsPerFrame"] =
            static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}

void BM_CustomerSpringBonesFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_CustomerFrameWithoutSpringBones(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_CustomerSpringBonesFrame)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomerFrameWithoutSpringBones)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
