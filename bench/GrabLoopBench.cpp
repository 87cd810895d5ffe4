// One frame of the headset grab loop: two hands, 50 grabbable items near each, every item carrying 20 event
// components, one item held per hand. Candidate maps, closest search, the held items' frame and their held movement
// step, with the heap allocations per frame counted after warm-up, beside the engine's bare dispatch of OnFrame to
// the same number of components.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableEvents.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"

#include "bench/CountingAllocator.h"

namespace {

using engine::Vector3;

// Measures the grab code by calling its hooks by hand, without the engine's dispatch around them.
// GrabScene builds the hands and items, steps the engine once to start them, registers the items
// as nearby and puts one in each hand. Each frame then runs finders, grabbers and items in a fixed
// order. The second benchmark steps an engine holding equally many trivial components, and both
// report items per second over the same count, so the rates can be set side by side.
constexpr int kHands = 2;
constexpr int kItemsPerHand = 50;
constexpr int kEventsPerItem = 20;
// Hands, finders, grabbables and event components: what the bare dispatch is compared with.
constexpr int kComponents = kHands * 2 + kHands * kItemsPerHand * (1 + kEventsPerItem);

// Adds up the grip values, so a delivered event does a little real work.
class Listener : public Voq::GrabbableEvents {
public:
    void OnGrip(float v) override { grip += v; }
    float grip = 0.0f;
};

class Ticker : public engine::MonoBehaviour {
public:
    void OnFrame() override { ++ticks; }
    long ticks = 0;
};

struct GrabScene {
    GrabScene() : engine(std::make_unique<engine::ManualClock>()) {
        Voq::InputBridge::Instance();
        for (int h = 0; h < kHands; ++h) {
            auto* hand = engine::GameObject::Create("Hand");
            hand->GetTransform()->SetPosition(Vector3(static_cast<float>(h), 1, 0));
            auto* finder = hand->AddComponent<Voq::GrabbablesInTriggerImpl>();
            auto* grabber = hand->AddComponent<Voq::Grabber>();
            grabber->HandSide = h == 0 ? Voq::ControllerHand::Left : Voq::ControllerHand::Right;
            finders.push_back(finder);
            grabbers.push_back(grabber);
            for (int i = 0; i < kItemsPerHand; ++i) {
                // One scope per item, closed at the end of each pass, so the box, body, grabbable
                // and all its listeners are added inside it.
                engine::ConstructionScope scope;
                auto* o = engine::GameObject::Create("Item");
                // At 0.37 rad a step the ring closes after about 17 items, so the small z offset
                // keeps later rounds apart: item 0 is at z = 0, item 17 at about 0.019. A radius
                // of 0.3 keeps the two hands' rings, 1 apart, from overlapping.
                const float a = static_cast<float>(i) * 0.37f;
                o->GetTransform()->SetPosition(Vector3(static_cast<float>(h) + 0.3f * std::cos(a), 1.0f,
                                                       0.3f * std::sin(a) + 0.001f * static_cast<float>(i)));
                auto* box = o->AddComponent<engine::BoxCollider>();
                box->SetSize(Vector3(0.05f, 0.05f, 0.05f));
                o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
                auto* g = o->AddComponent<Voq::Grabbable>();
                for (int e = 0; e < kEventsPerItem; ++e) o->AddComponent<Listener>();
                items.push_back(g);
                colliders.push_back(box);
            }
        }
        engine.Step(0.0f);  // starts everything
        for (int h = 0; h < kHands; ++h) {
            for (int i = 0; i < kItemsPerHand; ++i) {
                // Items and colliders are pushed together, hand by hand, so one index fits both
                // lists: h = 1, i = 3 gives 53.
                const int k = h * kItemsPerHand + i;
                // Registered directly, so the candidates do not depend on trigger contacts from a
                // physics step.
                finders[h]->AddNearbyGrabbable(colliders[k], items[k]);
            }
            Voq::Grabbable* held = items[h * kItemsPerHand];
            held->Grabtype = Voq::HoldType::Toggle;  // stays held with the grip open
            grabbers[h]->GrabGrabbable(held);
        }
    }

    // Each finder runs before the grabber of its hand, so the grabber works on this frame's
    // candidates. Held items take their movement step only after every item has had its frame.
    void Frame() {
        for (int h = 0; h < kHands; ++h) {
            finders[h]->OnFrame();
            grabbers[h]->OnFrame();
        }
        for (Voq::Grabbable* g : items) g->OnFrame();
        for (Voq::Grabbable* g : items)
            if (g->BeingHeld) g->OnPhysicsStep();
    }

    // Declared first, so it outlives the vectors, which hold plain pointers and own nothing.
    engine::Engine engine;
    std::vector<Voq::GrabbablesInTrigger*> finders;
    std::vector<Voq::Grabber*> grabbers;
    std::vector<Voq::Grabbable*> items;
    std::vector<engine::BoxCollider*> colliders;
};

void BM_GrabLoopFrame(benchmark::State& state) {
    GrabScene scene;
    for (int i = 0; i < 10; ++i) scene.Frame();  // warm-up: scratch maps reach their size
    long frames = 0;
    // The count wraps the whole timed loop, so anything allocated between frames would be included
    // too.
    const long allocations = bench::CountAllocations([&] {
        for (auto _ : state) {
            scene.Frame();
            ++frames;
        }
    });
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Shows 2 while both hands still hold their item; a lower value means the timed frames were
    // not the intended load.
    state.counters["held"] = static_cast<double>(scene.grabbers[0]->HoldingItem() + scene.grabbers[1]->HoldingItem());
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_GrabLoopFrame);

void BM_BareDispatchSameCount(benchmark::State& state) {
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    // kComponents is 2 x 2 + 2 x 50 x 21 = 2,104. Here each component sits on an object of its
    // own.
    for (int i = 0; i < kComponents; ++i) engine::GameObject::Create()->AddComponent<Ticker>();
    engine.Step(0.0f);
    // A zero delta leaves the simulated time where it is, so the steps are frame dispatch.
    for (auto _ : state) engine.Step(0.0f);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareDispatchSameCount);

}  // namespace

BENCHMARK_MAIN();
