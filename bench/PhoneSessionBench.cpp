// The phone edition's session frame on the null back end, with the phone rig of the tests in the main scene:
// - a whole frame with a tool held, switched on by a held finger that drags across the screen every frame, and a
//   stroke painted into the hair each frame (the tool's paint; the customer-work painters listen to the same
//   trigger), the hair's evaluations running. Goal: under 2.2 ms a frame. The same frame with the held tool's solid
//   colliders switched on again (the holder turns them off) measures the physics world's contact search between a
//   kinematic tool and the head's static mesh colliders.
// - heap allocations per touch frame after warm-up: frames in which the finger moves (the drag reaches the tool
//   point on its sphere) and frames in which a finger goes down and lifts again on the screen, beside frames with
//   the finger held still (the session's own). Goal: 0 for the touch.
#include <benchmark/benchmark.h>

#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/SculptableHair.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/tools/ScissorsActiveTool.h"

#include "bench/CountingAllocator.h"

namespace {

using namespace Game;
using Game::Mobile::test::PhoneRig;
using Game::Mobile::test::PhoneSession;

struct HeldToolSession {
    PhoneSession session;
    PhoneRig rig;
    SculptableHair* hair = nullptr;
    engine::Vector2 finger{640, 360};
    float direction = 8.0f;

    engine::GameObject* tool = nullptr;

    bool Start() {
        engine::Log::SetMinimumLevel(engine::LogType::Error);
        rig = session.StartPhoneSession();
        hair = GameManager::Instance()->CurrentActiveSculptableHair();
        auto* scissors = PhoneRig::MakeTool<Mobile::ScissorsActiveTool>("Scissors", engine::Vector3(0.35f, 0.9f, 0.9f));
        tool = scissors->GetGameObject();
        session.Step();
        if (!hair || !rig.grabber->TryToGrab(scissors)) return false;
        session.Step(10);
        PhoneSession::Down(1, finger);
        session.StepUntil([&] { return rig.tools->IsTurnedOn(); }, 60);
        return rig.tools->IsTurnedOn();
    }
    /// The finger sweeps back and forth across the middle of the screen.
    void Drag() {
        if (finger.x > 900 || finger.x < 380) direction = -direction;
        finger.x += direction;
        PhoneSession::Move(1, finger);
    }
};

void BM_PhoneSessionFrameToolHeldPainting(benchmark::State& state) {
    HeldToolSession s;
    if (!s.Start()) {
        state.SkipWithError("the tool did not turn on");
        return;
    }
    if (state.range(0) != 0)
        for (engine::Collider* c : s.tool->GetComponents<engine::Collider>()) c->SetEnabled(true);
    const auto& target = GameManager::Instance()->CurrentExpectedResult()->TargetResult();
    Game::test::ScriptedBrush brush(*s.hair->HeightTexture(), *target.height.texture);
    const int runsBefore = s.hair->HeightEvaluator()->EvaluationCount();
    for (auto _ : state) {
        s.Drag();
        brush.Stroke(1);
        s.session.Step();
    }
    if (!s.rig.tools->IsTurnedOn()) state.SkipWithError("the tool turned off");
    state.counters["evaluations"] = s.hair->HeightEvaluator()->EvaluationCount() - runsBefore;
    s.session.Stop();
}
BENCHMARK(BM_PhoneSessionFrameToolHeldPainting)
        ->ArgName("toolColliders")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(900);

void BM_AllocationsPerTouchFrame(benchmark::State& state) {
    HeldToolSession s;
    if (!s.Start()) {
        state.SkipWithError("the tool did not turn on");
        return;
    }
    for (int i = 0; i < 120; ++i) {  // warm-up: every path of a drag has run once
        s.Drag();
        s.session.Step();
    }
    // ... and of a second finger's tap: the first one fills the input's touch list and the event system's pool of
    // pointer records, which later taps reuse.
    PhoneSession::Down(2, engine::Vector2(300, 300));
    s.session.Step();
    PhoneSession::Up(2);
    s.session.Step();
    long stillAllocations = 0, dragAllocations = 0, tapAllocations = 0, frames = 0;
    for (auto _ : state) {
        // The same frame with the finger held still: what the session costs without a touch change.
        stillAllocations += bench::CountAllocations([&] { s.session.Step(); });
        s.Drag();
        dragAllocations += bench::CountAllocations([&] { s.session.Step(); });
        // A second finger touches and lifts (a tap the held tool ignores).
        PhoneSession::Down(2, engine::Vector2(300, 300));
        tapAllocations += bench::CountAllocations([&] {
            s.session.Step();
            PhoneSession::Up(2);
            s.session.Step();
        });
        ++frames;
    }
    state.counters["allocs/still_frame"] = static_cast<double>(stillAllocations) / static_cast<double>(frames);
    state.counters["allocs/drag_frame"] = static_cast<double>(dragAllocations) / static_cast<double>(frames);
    state.counters["allocs/tap"] = static_cast<double>(tapAllocations) / static_cast<double>(frames);
    s.session.Stop();
}
BENCHMARK(BM_AllocationsPerTouchFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
