// The headset edition's session frame on the null back end, beside the phone's in the same run:
// - the headset salon (the phone's room, tools and shelves, the headset rig with its two tracked hands, the bell,
//   the menu button and the stars board's world-space UI) with the scissors held in the right hand over the
//   customer's hair, the controller swaying every frame, and a stroke painted into the hair each frame, the hair's
//   evaluations running. Goal: at most 1.5 times the phone's session frame.
// - the phone's session frame of bench_PhoneSessionBench (a held tool dragged by a finger, a stroke a frame).
// - heap allocations per headset frame after warm-up. Goal: 0.
// - the headset frame with one eye drawn by the GL ES back end at the device's 1832 x 1920.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/salon/GameComponents.h"
#include "app/salon/HeadsetMode.h"
#include "core/customers/SittingCharacter.h"
#include "core/scoring/Hair.h"
#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/GameManager.h"
#include "core/session/SessionHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/tools/ScissorsActiveTool.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

#include "bench/CountingAllocator.h"

namespace {

using namespace Game;
using engine::Vector3;

/// The headset salon with the scissors in the right hand over the seated customer's hair.
struct HeadsetSession {
    test::SessionHarness harness;
    std::unique_ptr<salon::app::HeadsetMode> mode;
    SculptableHair* hair = nullptr;
    engine::Transform* space = nullptr;
    Vector3 over;  // the hand's place over the hair, tracking space
    int frame = 0;

    ~HeadsetSession() { mode.reset(); }

    const engine::SimulatedXRDevice& Right() const { return mode->Devices()[2]; }
    bool Start() {
        engine::Log::SetMinimumLevel(engine::LogType::Error);
        harness.AddRegistration([this] {
            salon::app::RegisterGameComponents(harness.GetEngine());
            mode = std::make_unique<salon::app::HeadsetMode>(harness.GetEngine(), false, "Scene_Main");
        });
        harness.StartEngine();
        if (!engine::SceneManager::LoadScene("Init")) return false;
        const bool seated = harness.StepUntil(
                [this] {
                    auto* manager = GameManager::Instance();
                    hair = manager ? manager->CurrentActiveSculptableHair() : nullptr;
                    return manager && manager->CurrentState() == GameManager::State::Session && hair &&
                           hair->IsLoaded();
                },
                900);
        if (!seated) return false;
        harness.Step(30);
        for (auto* rig : engine::Object::FindObjectsOfType<Voq::VoqPlayerController>()) space = rig->TrackingSpace.Get();
        engine::GameObject* scissors = engine::GameObject::Find("Scissors");
        engine::GameObject* hand = engine::GameObject::Find("RightHand");
        if (!space || !scissors || !hand) return false;
        Right().Set("DevicePosition", space->InverseTransformPoint(scissors->GetTransform()->Position()));
        harness.Step(3);
        Right().Set("Grip", 1.0f);
        harness.Step(3);
        if (hand->GetComponent<Voq::Grabber>()->HeldGrabbable.Get() != scissors->GetComponent<Voq::Grabbable>())
            return false;
        const engine::Bounds head = GameManager::Instance()->GetSittingCharacter()->HeadHair()->Bounds();
        over = space->InverseTransformPoint(head.center + Vector3(0, head.extents.y + 0.05f, 0));
        Right().Set("DevicePosition", over);
        harness.Step(5);
        return true;
    }
    /// The hand sways a few centimetres over the hair.
    void Sway() {
        ++frame;
        const float t = static_cast<float>(frame) * 0.1f;
        Right().Set("DevicePosition", over + Vector3(0.03f * std::sin(t), 0.0f, 0.03f * std::cos(t)));
    }
};

void BM_HeadsetSessionFrameToolHeldPainting(benchmark::State& state) {
    HeadsetSession s;
    if (!s.Start()) {
        state.SkipWithError("the headset session did not start with the scissors in the hand");
        return;
    }
    const auto& target = GameManager::Instance()->CurrentExpectedResult()->TargetResult();
    test::ScriptedBrush brush(*s.hair->HeightTexture(), *target.height.texture);
    const int runsBefore = s.hair->HeightEvaluator()->EvaluationCount();
    for (auto _ : state) {
        s.Sway();
        brush.Stroke(1);
        s.harness.Step();
    }
    state.counters["evaluations"] = s.hair->HeightEvaluator()->EvaluationCount() - runsBefore;
}
BENCHMARK(BM_HeadsetSessionFrameToolHeldPainting)->Unit(benchmark::kMillisecond)->Iterations(900);

void BM_PhoneSessionFrameToolHeldPainting(benchmark::State& state) {
    Mobile::test::PhoneSession session;
    engine::Log::SetMinimumLevel(engine::LogType::Error);
    Mobile::test::PhoneRig rig = session.StartPhoneSession();
    SculptableHair* hair = GameManager::Instance()->CurrentActiveSculptableHair();
    auto* scissors = Mobile::test::PhoneRig::MakeTool<Mobile::ScissorsActiveTool>("Scissors", Vector3(0.35f, 0.9f, 0.9f));
    session.Step();
    if (!hair || !rig.grabber->TryToGrab(scissors)) {
        state.SkipWithError("the phone's tool was not taken");
        return;
    }
    session.Step(10);
    engine::Vector2 finger{640, 360};
    float direction = 8.0f;
    Mobile::test::PhoneSession::Down(1, finger);
    session.StepUntil([&] { return rig.tools->IsTurnedOn(); }, 60);
    const auto& target = GameManager::Instance()->CurrentExpectedResult()->TargetResult();
    test::ScriptedBrush brush(*hair->HeightTexture(), *target.height.texture);
    for (auto _ : state) {
        if (finger.x > 900 || finger.x < 380) direction = -direction;
        finger.x += direction;
        Mobile::test::PhoneSession::Move(1, finger);
        brush.Stroke(1);
        session.Step();
    }
    session.Stop();
}
BENCHMARK(BM_PhoneSessionFrameToolHeldPainting)->Unit(benchmark::kMillisecond)->Iterations(900);

void BM_HeadsetAllocationsPerFrame(benchmark::State& state) {
    HeadsetSession s;
    if (!s.Start()) {
        state.SkipWithError("the headset session did not start with the scissors in the hand");
        return;
    }
    for (int i = 0; i < 120; ++i) {  // warm-up: every path of the sway has run once
        s.Sway();
        s.harness.Step();
    }
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        s.Sway();
        allocations += bench::CountAllocations([&] { s.harness.Step(); });
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HeadsetAllocationsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

/// One eye's picture at the headset's resolution on the GL ES back end (llvmpipe on a machine without a GPU): the
/// same frame as above, drawn by the eye's camera into a 1832 x 1920 target and finished (a one-pixel read waits
/// for the drawing).
void BM_HeadsetEyeGlesFrame1832x1920(benchmark::State& state) {
    std::string error;
    auto backend = engine::GlesRenderBackend::Create({}, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Graphics::SetBackend(std::move(backend));
    engine::Graphics::SetScreenSize(1832, 1920);
    {
        HeadsetSession s;
        if (!s.Start()) {
            state.SkipWithError("the headset session did not start with the scissors in the hand");
        } else {
            auto eye = std::make_shared<engine::RenderTexture>(1832, 1920, 24);
            engine::Camera::Main()->SetTargetTexture(eye);
            engine::Texture2D pixel(1, 1, engine::TextureFormat::RGBA32, false);
            for (int i = 0; i < 5; ++i) s.harness.Step();  // uploads
            for (auto _ : state) {
                s.Sway();
                s.harness.Step();
                engine::RenderTexture::SetActive(eye);
                pixel.ReadPixels(engine::Rect(0, 0, 1, 1), 0, 0);
                engine::RenderTexture::SetActive(nullptr);
            }
            engine::Camera::Main()->SetTargetTexture(nullptr);
        }
    }
    engine::Graphics::SetScreenSize(1280, 720);
    engine::Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_HeadsetEyeGlesFrame1832x1920)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
