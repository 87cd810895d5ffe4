// Frames of the shipped game: the content loaded from content/ as the game boots it (logo, main scene with its phone
// rig), on the null back end, the lobby's frame beside every other in the same run:
// - Lobby: the lobby waiting for the player.
// - SessionIdle: the first customer in the chair, nothing in hand.
// - SessionToolPainting: the scissors held and switched on by a finger that drags across the screen every frame, so
//   the tool point walks over the hair and cuts it; the hair's evaluations run.
// - SessionTwoSprays: two spray painters spraying the customer's hair at once.
//   Goal for the three: at most 3 times the lobby's frame and under 1 ms of main-thread time; no allocation.
// - ScriptedSession: one whole session played through the screens (the lobby's play button, the new customer's
//   start button, 300 frames of cutting, the finish, the results, the next customer): the frame in which the
//   customer arrives (its target pictures are taken) and the worst frame of all. Goal: under 33 ms.
// Times are of the main thread (the benchmark's CPU column; the comparison jobs run on workers). CI runs this with
// a short repetition count and fails when an allocs/* counter is above 0.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/SculptableHair.h"
#include "customer_work/tools/SprayPaint.h"
#include "engine/io/Log.h"
#include "engine/paint/PaintSphere.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/tools/ScissorsActiveTool.h"
#include "mobile/ui/MobileUiComponents.h"

#include "bench/CountingAllocator.h"

namespace {

using namespace Game;
using Game::Mobile::test::PhoneRig;
using Game::Mobile::test::PhoneSession;

/// The phone session with the phone screens' components registered, as the game runs it.
struct ShippedSession : PhoneSession {
    ShippedSession() { AddRegistration(Mobile::RegisterMobileUiComponents); }
};

/// The finger sweeps back and forth across the middle of the screen.
struct Sweep {
    engine::Vector2 finger{640, 360};
    float direction = 8.0f;
    void Next() {
        if (finger.x > 900 || finger.x < 380) direction = -direction;
        finger.x += direction;
        PhoneSession::Move(1, finger);
    }
};

/// Takes the scissors made beside the camera into the phone hand and switches them on with a held finger.
bool HoldScissors(PhoneSession& session, PhoneRig& rig, const Sweep& sweep) {
    auto* scissors = PhoneRig::MakeTool<Mobile::ScissorsActiveTool>("Scissors", rig.InView(0.0f));
    session.Step();
    if (!rig.grabber->TryToGrab(scissors)) return false;
    session.Step(10);
    PhoneSession::Down(1, sweep.finger);
    session.StepUntil([&] { return rig.tools->IsTurnedOn(); }, 60);
    return rig.tools->IsTurnedOn();
}

/// A spray painter 25 cm from the head's centre on a side, aimed at it, painting the hair's group.
void MakeSpray(engine::Vector3 head, float angle) {
    engine::GameObject* go = engine::GameObject::Create("BenchSpray");
    go->SetActive(false);
    go->GetTransform()->SetPosition(head + engine::Vector3(0.25f * std::sin(angle), 0.05f, 0.25f * std::cos(angle)));
    engine::GameObject* far = engine::GameObject::Create("BenchSprayFar");
    far->GetTransform()->SetPosition(head);
    auto* spray = go->AddComponent<SprayPaint>();
    spray->SetInterval(0.05f);
    spray->farPoint = far->GetTransform();
    auto* brush = go->AddComponent<engine::PaintSphere>();
    brush->SetRadius(0.03f);
    brush->SetGroup(1);
    brush->SetColor(engine::Color(0.9f, 0.1f, 0.1f, 1));
    go->SetActive(true);
}

/// Steps one frame per iteration, counting the frame's heap allocations.
void MeasureFrames(benchmark::State& state, PhoneSession& session, const std::function<void()>& beforeFrame = {}) {
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        if (beforeFrame) beforeFrame();
        allocations += bench::CountAllocations([&] { session.Step(); });
        ++frames;
    }
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void Lobby(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogType::Error);
    ShippedSession session;
    session.StartPhoneLobby();
    session.Step(60);
    MeasureFrames(state, session);
    session.Stop();
}
BENCHMARK(Lobby)->Unit(benchmark::kMillisecond)->Iterations(600);

void SessionIdle(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogType::Error);
    ShippedSession session;
    session.StartPhoneSession();
    session.Step(60);
    MeasureFrames(state, session);
    session.Stop();
}
BENCHMARK(SessionIdle)->Unit(benchmark::kMillisecond)->Iterations(600);

void SessionToolPainting(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogType::Error);
    ShippedSession session;
    PhoneRig rig = session.StartPhoneSession();
    Sweep sweep;
    if (!HoldScissors(session, rig, sweep)) {
        state.SkipWithError("the scissors did not turn on");
        return;
    }
    SculptableHair* hair = GameManager::Instance()->CurrentActiveSculptableHair();
    for (int i = 0; i < 120; ++i) {  // warm-up: every path of a drag has run once
        sweep.Next();
        session.Step();
    }
    const int runsBefore = hair ? hair->HeightEvaluator()->EvaluationCount() : 0;
    MeasureFrames(state, session, [&] { sweep.Next(); });
    if (!rig.tools->IsTurnedOn()) state.SkipWithError("the scissors turned off");
    if (hair) state.counters["evaluations"] = hair->HeightEvaluator()->EvaluationCount() - runsBefore;
    session.Stop();
}
BENCHMARK(SessionToolPainting)->Unit(benchmark::kMillisecond)->Iterations(600);

void SessionTwoSprays(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogType::Error);
    ShippedSession session;
    session.StartPhoneSession();
    SittingCharacter* sitting = GameManager::Instance()->GetSittingCharacter();
    SculptableHair* hair = GameManager::Instance()->CurrentActiveSculptableHair();
    if (!sitting || !hair) {
        state.SkipWithError("no customer in the chair");
        return;
    }
    const engine::Collider* hairCollider = hair->GetComponent<engine::Collider>();
    const engine::Vector3 head =
            hairCollider ? hairCollider->GetBounds().center : hair->GetTransform()->Position();
    MakeSpray(head, 0.6f);
    MakeSpray(head, -0.6f);
    session.Step(120);
    MeasureFrames(state, session);
    session.Stop();
}
BENCHMARK(SessionTwoSprays)->Unit(benchmark::kMillisecond)->Iterations(600);

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

/// Steps frames one at a time and keeps the slowest, in wall-clock and in main-thread time.
struct FrameTimer {
    PhoneSession& session;
    double worstMs = 0, worstCpuMs = 0, lastMs = 0, lastCpuMs = 0;
    int frames = 0;

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double cpu = ThreadCpuMs();
            session.Step();
            lastCpuMs = ThreadCpuMs() - cpu;
            lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worstMs = std::max(worstMs, lastMs);
            worstCpuMs = std::max(worstCpuMs, lastCpuMs);
            ++frames;
        }
    }
    template <class Done>
    bool StepUntil(Done&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// A finger's tap on the centre of a shown button: down for a frame, up for a frame.
    bool TapButton(const char* name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        if (!button || !button->ActiveInHierarchy()) return false;
        const auto* rect = button->GetComponent<engine::RectTransform>();
        if (!rect) return false;
        engine::Vector3 centre;
        for (const engine::Vector3& c : rect->GetWorldCorners()) centre += c * 0.25f;
        PhoneSession::Down(0, engine::Vector2(centre.x, centre.y));
        Step();
        PhoneSession::Up(0);
        Step();
        return true;
    }
};

void ScriptedSession(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogType::Error);
    for (auto _ : state) {
        ShippedSession session;
        PhoneRig rig = session.StartPhoneLobby();
        session.Step(30);
        GameManager& manager = *GameManager::Instance();
        FrameTimer timer{session};
        double arrivalMs = 0, arrivalCpuMs = 0;
        auto arrived = [&] {
            if (manager.CurrentState() != GameManager::State::NewCustomer) return false;
            arrivalMs = std::max(arrivalMs, timer.lastMs);
            arrivalCpuMs = std::max(arrivalCpuMs, timer.lastCpuMs);
            return true;
        };
        // The frame of the tap that calls the customer is the arrival (the pictures are taken in it).
        if (!timer.TapButton("PlayButton") || !timer.StepUntil(arrived, 150)) {
            state.SkipWithError("the play button did not call a customer");
            return;
        }
        timer.Step(30);
        const bool started = timer.TapButton("StartButton") &&
                             timer.StepUntil(
                                     [&] {
                                         return manager.CurrentState() == GameManager::State::Session &&
                                                manager.CurrentActiveSculptableHair() &&
                                                manager.CurrentActiveSculptableHair()->IsLoaded() &&
                                                !rig.camera->IsChangingPose();
                                     },
                                     300);
        if (!started) {
            state.SkipWithError("the session did not start");
            return;
        }
        Sweep sweep;
        if (HoldScissors(session, rig, sweep))
            for (int i = 0; i < 300; ++i) {
                sweep.Next();
                timer.Step();
            }
        PhoneSession::Up(1);
        timer.Step(5);
        manager.PrepareToSessionEnd();
        timer.Step(60);
        manager.EndGameSession();
        timer.Step(120);
        manager.SetupNextGameSession();
        timer.Step(120);
        state.counters["arrival_ms"] = arrivalMs;
        state.counters["arrival_cpu_ms"] = arrivalCpuMs;
        state.counters["worst_ms"] = timer.worstMs;
        state.counters["worst_cpu_ms"] = timer.worstCpuMs;
        state.counters["frames"] = timer.frames;
        session.Stop();
    }
}
BENCHMARK(ScriptedSession)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
