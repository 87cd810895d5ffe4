// A whole phone session played headless with touches only, frame by frame: from the lobby the player picks the
// customer, starts the session, takes the scissors and then the spray can from the tray, works the hair, finishes,
// sees the stars, goes on through the unlock screen and meets the next customer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cmath>
#include <string>

#include "core/scoring/ResultEvaluator.h"
#include "core/content/Chapter.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/GameManager.h"
#include "core/session/IRotatablePlatform.h"
#include "core/session/RotatableChair.h"
#include "core/session/SessionHarness.h"
#include "core/shell/BootKit.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/jobs/JobSystem.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/ads/AdsController.h"
#include "mobile/progression/UnlockProgressBar.h"
#include "mobile/progression/UnlockToolScreen.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/MobileUiComponents.h"
#include "mobile/ui/ResultScreen.h"
#include "mobile/ui/SessionProgressView.h"
#include "mobile/ui/TransitionScreen.h"
#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/testing/RecordingAdsService.h"

namespace Game::Mobile {
namespace {

using State = GameManager::State;
using engine::Vector2;
using engine::Vector3;
using test::PhoneRig;

class PhoneSessionTest : public ::testing::Test, public test::PhoneSession {
protected:
    // The scene's phone screens too, so every step goes through the buttons a player sees.
    PhoneSessionTest() { AddRegistration(RegisterMobileUiComponents); }
    ~PhoneSessionTest() override { Stop(); }

    void WaitForEvaluations(SculptableHair& hair) {
        StepUntil([&] { return !hair.AnyEvalInProcess(); }, 600);
        Step(50);  // at most one evaluation per 1.5 s: let a pending one run
        StepUntil([&] { return !hair.AnyEvalInProcess(); }, 600);
    }

    /// Texels of a texture that differ from a copy.
    static int Changed(const engine::PixelBuffer& now, const engine::PixelBuffer& before) {
        int n = 0;
        for (int i = 0; i < now.PixelCount(); ++i) {
            const engine::Color a = now.Get(i), b = before.Get(i);
            n += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
        return n;
    }

    /// Taps a tray tool, holds a finger on the screen past the turn-on and sweeps it round the head, lifts it and puts
    /// the tool away.
    void Work(PhoneRig& rig, const char* name, int sweeps) {
        engine::GameObject* tool = engine::GameObject::Find(name);
        ASSERT_TRUE(tool) << name;
        Tap(rig.VisiblePoint(*tool));
        ASSERT_EQ(rig.holder->ActiveTool(), tool->GetComponent<MobileActiveTool>()) << name;
        ASSERT_TRUE(StepUntil([&] { return rig.tools->IsCameraReady(); }, 60)) << name;
        Vector2 at(640, 360);
        Down(1, at);
        Step(12);  // past the 0.2 s hold: the HUD's countdown runs at the tool's projection
        const engine::GameObject* countdown = engine::GameObject::Find("PhoneUI/HUD/TurnOnTimer");
        EXPECT_TRUE(countdown && countdown->ActiveInHierarchy()) << name;
        EXPECT_FALSE(rig.tools->IsTurnedOn()) << name;
        Step(18);  // the 0.6 s countdown ran out
        EXPECT_TRUE(rig.tools->IsTurnedOn()) << name;
        for (int s = 0; s < sweeps; ++s)
            for (int i = 0; i < 40; ++i) {
                const float dir = (s % 2 == 0) ? 1.0f : -1.0f;
                at += Vector2(dir * 12.0f, (i < 20 ? 4.0f : -4.0f));
                Move(1, at);
                Step();
            }
        Up(1);
        Step();
        EXPECT_FALSE(rig.tools->IsTurnedOn()) << name;
        EXPECT_FALSE(countdown && countdown->ActiveInHierarchy()) << name;  // also a repeating tool's next one
        rig.grabber->TryToRelease(false);                                   // the exit-edit-mode control
        Step(10);
        EXPECT_EQ(rig.controller->CurrentState(), ControlState::SceneMode) << name;
    }

    /// The HUD's progress bar: its fill, as the player sees it.
    static float Bar() {
        const auto* view = engine::Object::FindObjectOfType<SessionProgressView>();
        return view && view->fillImage ? view->fillImage->FillAmount() : -1.0f;
    }

    /// Works the held tool over the quarter of the head that faces the camera with one touch of the shared
    /// strokes, and lifts the finger.
    void WorkTheFacingQuarter() {
        const auto path = test::FacingHeadStrokes();
        const float height = static_cast<float>(engine::Graphics::ScreenHeight());
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Vector2 at(path[i].x, height - path[i].y);  // the touches count from the bottom-left
            if (i == 0) Down(1, at);
            else if (path[i] != path[i - 1]) Move(1, at);
            Step();
        }
        Up(1);
        Step();
    }

    /// Turns the customer's chair a quarter turn, as the edit mode's camera controls do with a sideways drag.
    void TurnTheChairAQuarter(PhoneRig& rig) {
        RotatableChair* chair = GameManager::Instance()->Chair();
        const float start = chair->RotatablePlatform()->CurrentAngle();
        auto turned = [&] {
            return std::fabs(engine::Mathf::DeltaAngle(start, chair->RotatablePlatform()->CurrentAngle()));
        };
        for (int i = 0; i < 120 && turned() < 88.0f; ++i) {
            rig.tools->TryToRotateCamera(turned() < 75.0f ? 30.0f : 5.0f, 0.0f, chair);
            Step();
        }
        Step(15);
    }

    /// Finishes the session through the HUD's finish button and its confirmation; the stars it scored.
    int Finish() {
        GameManager& manager = *GameManager::Instance();
        int stars = -1;
        auto scored = manager.OnSessionScoreReady().SubscribeScoped([&](int s) { stars = s; });
        EXPECT_TRUE(TapButton("FinishButton"));
        Step(5);
        EXPECT_TRUE(TapButton("ConfirmButton"));
        EXPECT_TRUE(StepUntil([&] { return manager.CurrentState() == State::Results; }, 300));
        return stars;
    }
};

// The first customer comes for a cut all over with the trimmer: the bar starts empty, rises with every pass of the
// trimmer and, once the whole head is trimmed, the session earns three stars.
TEST_F(PhoneSessionTest, TrimmingTheWholeHeadForTheFirstCustomerFillsTheBarAndEarnsThreeStars) {
    PhoneRig rig = StartPhoneLobby();
    GameManager& manager = *GameManager::Instance();
    ASSERT_TRUE(TapIntoTheSession(rig));
    SculptableHair& hair = *manager.CurrentActiveSculptableHair();
    WaitForEvaluations(hair);
    Step(30);  // the tray's tools come back after the session start
    EXPECT_LT(Bar(), 0.05f) << "nothing is done yet";
    EXPECT_LT(hair.MatchTargetPercentage(), 0.05f);

    engine::GameObject* trimmer = engine::GameObject::Find("Trimmer");
    ASSERT_TRUE(trimmer);
    Tap(rig.VisiblePoint(*trimmer));
    ASSERT_EQ(rig.holder->ActiveTool(), trimmer->GetComponent<MobileActiveTool>());
    ASSERT_TRUE(StepUntil([&] { return rig.tools->IsCameraReady(); }, 60));
    float last = hair.MatchTargetPercentage();
    for (int quarter = 0; quarter < 4; ++quarter) {
        WorkTheFacingQuarter();
        WaitForEvaluations(hair);
        Step(40);  // the bar's fill follows the match over 1 s
        const float now = hair.MatchTargetPercentage();
        EXPECT_GT(now, last + 0.1f) << "quarter " << quarter;
        EXPECT_NEAR(Bar(), now, 0.01f) << "quarter " << quarter;
        last = now;
        TurnTheChairAQuarter(rig);
    }
    EXPECT_GT(last, 0.95f);
    rig.grabber->TryToRelease(false);  // the exit-edit-mode control
    Step(10);
    EXPECT_EQ(Finish(), 3);
}

// The first customer's bar starts empty, and finishing without touching the hair earns nothing.
TEST_F(PhoneSessionTest, TheBarStartsEmptyAndFinishingWithoutWorkEarnsNoStars) {
    PhoneRig rig = StartPhoneLobby();
    ASSERT_TRUE(TapIntoTheSession(rig));
    SculptableHair& hair = *GameManager::Instance()->CurrentActiveSculptableHair();
    WaitForEvaluations(hair);
    Step(40);  // the bar's fill follows the first evaluation over 1 s
    EXPECT_LT(hair.MatchTargetPercentage(), 0.05f) << "nothing of the cut is done yet";
    EXPECT_LT(Bar(), 0.05f);
    EXPECT_EQ(Finish(), 0);
}

TEST_F(PhoneSessionTest, TheSprayCansCloudShowsOnTheScreenWhileItSprays) {
    PhoneRig rig = StartPhoneLobby();
    ASSERT_TRUE(TapIntoTheSession(rig));
    Step(30);
    engine::GameObject* can = engine::GameObject::Find("SprayCan");
    ASSERT_TRUE(can);
    auto* cloud = can->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(cloud);
    Tap(rig.VisiblePoint(*can));
    ASSERT_TRUE(StepUntil([&] { return rig.tools->IsCameraReady(); }, 60));
    Down(1, Vector2(640, 360));
    Step(25);  // the hold and the countdown: the can sprays
    ASSERT_TRUE(rig.tools->IsTurnedOn());
    Step(10);
    EXPECT_GT(cloud->ParticleCount(), 5);

    // What the main camera shows now, with the cloud and without it (the same frame), on the CPU rasteriser and
    // on the GPU: the cloud's red covers a patch of the screen.
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    auto shot = std::make_shared<engine::RenderTexture>(320, 180, 24);
    auto picture = [&] {
        camera->SetTargetTexture(shot);
        camera->Render();
        camera->SetTargetTexture(nullptr);
        std::vector<engine::Color> pixels;
        for (int i = 0; i < shot->CpuPixels().PixelCount(); ++i) pixels.push_back(shot->CpuPixels().Get(i));
        return pixels;
    };
    auto redder = [](const std::vector<engine::Color>& with, const std::vector<engine::Color>& without) {
        int n = 0;
        for (std::size_t i = 0; i < with.size(); ++i)
            n += (with[i].r - with[i].g) - (without[i].r - without[i].g) > 0.08f;
        return n;
    };
    std::string error;
    auto gles = engine::GlesRenderBackend::Create({}, &error);
    ASSERT_TRUE(gles) << error;
    const std::vector<engine::Color> cpu = picture();
    auto null = engine::Graphics::SetBackend(std::move(gles));
    const std::vector<engine::Color> gpu = picture();
    cloud->GetGameObject()->SetActive(false);
    const std::vector<engine::Color> gpuBare = picture();
    engine::Graphics::SetBackend(std::move(null));
    const std::vector<engine::Color> cpuBare = picture();
    cloud->GetGameObject()->SetActive(true);
    const int cpuCloud = redder(cpu, cpuBare), gpuCloud = redder(gpu, gpuBare);
    EXPECT_GT(cpuCloud, 20) << "spray-red pixels on the CPU picture";
    EXPECT_GT(gpuCloud, 20) << "and on the GPU's";
    EXPECT_NEAR(gpuCloud, cpuCloud, cpuCloud / 3 + 5);
    Up(1);
    Step();
}

TEST_F(PhoneSessionTest, FromTheLobbyThroughTheResultsToTheNextCustomerWithTouchesOnly) {
    PhoneRig rig = StartPhoneLobby();
    GameManager& manager = *GameManager::Instance();
    ASSERT_EQ(manager.CurrentState(), State::Lobby);

    ASSERT_TRUE(TapIntoTheSession(rig));
    SculptableHair& hair = *manager.CurrentActiveSculptableHair();
    WaitForEvaluations(hair);
    Step(30);  // the tray's tools come back after the session start
    const engine::PixelBuffer heightBefore = hair.HeightTexture()->Current()->CpuPixels();
    const engine::PixelBuffer colourBefore = hair.ColorTexture()->Current()->CpuPixels();
    const int evaluationsBefore = hair.HeightEvaluator()->EvaluationCount();

    Work(rig, "Scissors", 4);
    Work(rig, "SprayCan", 4);
    WaitForEvaluations(hair);
    EXPECT_GT(Changed(hair.HeightTexture()->Current()->CpuPixels(), heightBefore), 0) << "the scissors cut the hair";
    EXPECT_GT(Changed(hair.ColorTexture()->Current()->CpuPixels(), colourBefore), 0) << "the spray coloured it";
    EXPECT_GT(hair.HeightEvaluator()->EvaluationCount(), evaluationsBefore) << "the work was scored as it went";

    int stars = -1;
    auto scored = manager.OnSessionScoreReady().SubscribeScoped([&](int s) { stars = s; });
    ASSERT_TRUE(TapButton("FinishButton"));
    Step(5);
    ASSERT_TRUE(TapButton("ConfirmButton"));
    ASSERT_TRUE(StepUntil([&] { return manager.CurrentState() == State::Results; }, 300));
    EXPECT_GE(stars, 0);
    EXPECT_LE(stars, 3);
    EXPECT_EQ(rig.controller->CurrentState(), ControlState::SceneMode);

    // The result screen shows the session's stars; continue leads past the bonus offer to the unlock screen, where this
    // result's stars fly into the bar's counter, and its continue button brings the next customer behind the
    // transition screen.
    MobileUI* ui = MobileUI::Instance();
    ASSERT_TRUE(ui && ui->Result() && ui->UnlockScreen());
    Step(10);
    ASSERT_TRUE(ui->Result()->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(TapButton("PhoneUI/Result/ContinueButton"));
    // The bonus offer: the player declines once the no-thanks button has scaled in (1 s + 3 s + 0.25 s).
    StepSeconds(4.4f);
    ASSERT_TRUE(TapButton("PhoneUI/Result/Multiplier/NoThanksButton"));
    ASSERT_TRUE(StepUntil([&] { return ui->UnlockScreen()->GetGameObject()->ActiveInHierarchy(); }, 60));
    EXPECT_FALSE(TapButton("PhoneUI/Unlock/ContinueHolder/ContinueButton")) << "it shows only after 3 s";
    StepSeconds(3.1f);
    const ProgressBarStarsCounter* counter = ui->UnlockScreen()->unlockProgressBar->StarsCounter();
    EXPECT_EQ(counter->StarsReceived(), stars) << "every earned star reached the counter";
    EXPECT_EQ(counter->StarsAmount(), manager.CurrentChapter()->CollectedStarsInThisChapter());
    const auto finished = manager.CurrentScenario();
    ASSERT_TRUE(TapButton("PhoneUI/Unlock/ContinueHolder/ContinueButton"));
    EXPECT_TRUE(ui->Transition()->GetGameObject()->ActiveInHierarchy());
    StepSeconds(1.7f);
    EXPECT_EQ(manager.CurrentState(), State::Results) << "the next customer comes 1.8 s after continue";
    ASSERT_TRUE(StepUntil([&] { return manager.CurrentState() == State::NewCustomer; }, 10));
    EXPECT_NE(manager.CurrentScenario(), finished) << "the next scenario";
    EXPECT_FALSE(ui->Result()->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(ui->UnlockScreen()->GetGameObject()->ActiveInHierarchy());
    Step(30);
    EXPECT_TRUE(TapButton("StartButton")) << "the next customer's card is up";
}

// The services kit of the harness with the kit's own advertisement facade over a stand-in that records every request
// and holds the last show until the test ends it; the game configuration lets interstitials show from level 1.
class RecordingAdsKit final : public IBootKit {
public:
    RecordingAdsKit() {
        ready.config->gameAd.firstInterstitialAfterLevel = 1;
        standIn->interstitialReady = true;
        ads->ReplaceService(standIn);
    }
    ~RecordingAdsKit() override { ads->Release(); }
    bool Initialized() const override { return true; }
    std::shared_ptr<HairGameConfig> GameConfig() const override { return ready.config; }
    std::string CurrentConfigVersion() const override { return "test"; }
    std::shared_ptr<Services::Ads::AdsService> Ads() const override { return ads; }

    Game::test::ReadyKit ready;
    std::shared_ptr<Services::Ads::testing::RecordingAdsService> standIn =
            std::make_shared<Services::Ads::testing::RecordingAdsService>();
    std::shared_ptr<Services::Ads::AdsService> ads = std::make_shared<Services::Ads::AdsService>();
};

TEST_F(PhoneSessionTest, AnInterstitialShowsAfterTheSessionThroughTheKitsFacadeAndTheSessionEndsOnce) {
    auto kit = std::make_shared<RecordingAdsKit>();
    BootKit::Set(kit);
    PhoneRig rig = StartPhoneLobby();
    GameManager& manager = *GameManager::Instance();
    ASSERT_TRUE(TapIntoTheSession(rig));
    Step(30);

    // Leaving edit mode after the scissors' work is a placement of its own: shown, then play goes on.
    Work(rig, "Scissors", 1);
    ASSERT_EQ(kit->standIn->calls.size(), 1u);
    EXPECT_EQ(kit->standIn->calls[0],
              "ShowInterstitial interstitial.exit_to_scene LevelType: main, LevelNumber: 1, "
              "LevelName: main_1");
    kit->standIn->Complete(true);
    AdsController* ads = AdsController::Instance();
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->InterstitialsShown(), 1);

    int ended = 0;
    auto scored = manager.OnSessionScoreReady().SubscribeScoped([&](int) { ++ended; });
    int shownEvents = 0;
    auto shown = ads->OnInterstitialShown().SubscribeScoped([&] { ++shownEvents; });
    ASSERT_TRUE(TapButton("FinishButton"));
    Step(5);
    ASSERT_TRUE(TapButton("ConfirmButton"));
    // The pre-complete interstitial runs: the session waits for it, and a second confirm asks for nothing more.
    ASSERT_EQ(kit->standIn->calls.size(), 2u);
    EXPECT_EQ(kit->standIn->calls[1],
              "ShowInterstitial interstitial.pre_complete LevelType: main, LevelNumber: 1, "
              "LevelName: main_1");
    Step(30);
    EXPECT_EQ(manager.CurrentState(), State::Session);
    TapButton("ConfirmButton");
    Step(5);
    EXPECT_EQ(kit->standIn->calls.size(), 2u);

    kit->standIn->Complete(true);
    ASSERT_TRUE(StepUntil([&] { return manager.CurrentState() == State::Results; }, 300));
    Step(30);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ads->InterstitialsShown(), 2);
    EXPECT_EQ(shownEvents, 1);
    EXPECT_EQ(kit->standIn->calls.size(), 2u);
}

// The work is split over the job system's workers (painting, scoring, the tools' updates), yet the same touches give
// the same game: a worked quarter of the first customer's head, scored, leaves byte for byte the same hair and every
// object where it was, whether the jobs run on the workers or all on the thread that makes them.
TEST_F(PhoneSessionTest, TheSameTouchesGiveTheSameHairAndSceneWithOrWithoutWorkers) {
    struct Outcome {
        std::uint64_t height = 0, colour = 0, transforms = 0;
        float match = -1.0f;
        std::size_t objects = 0;
    };
    auto hash = [](std::uint64_t h, const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;  // FNV-1a
        return h;
    };
    static constexpr std::int64_t kCompareAtFrame = 1400;
    struct WorkersBack {
        ~WorkersBack() { engine::JobSystem::SetWorkerLimit(-1); }
    } workersBack;
    auto play = [&](int workerLimit) {
        engine::JobSystem::SetWorkerLimit(workerLimit);
        Outcome outcome;
        PhoneRig rig = StartPhoneLobby();
        EXPECT_TRUE(TapIntoTheSession(rig));
        SculptableHair& hair = *GameManager::Instance()->CurrentActiveSculptableHair();
        WaitForEvaluations(hair);
        Step(30);
        engine::GameObject* trimmer = engine::GameObject::Find("Trimmer");
        EXPECT_TRUE(trimmer);
        if (!trimmer) return outcome;
        Tap(rig.VisiblePoint(*trimmer));
        EXPECT_TRUE(StepUntil([&] { return rig.tools->IsCameraReady(); }, 60));
        WorkTheFacingQuarter();
        WaitForEvaluations(hair);
        // Evaluations take a frame or two more or less when their jobs run where they are made, and the scene's
        // own animations go on meanwhile: both runs are compared at the same frame.
        EXPECT_LT(engine::Time::FrameCount(), kCompareAtFrame);
        StepUntil([] { return engine::Time::FrameCount() >= kCompareAtFrame; }, kCompareAtFrame);
        EXPECT_FALSE(hair.AnyEvalInProcess());
        const auto& height = hair.HeightTexture()->Current()->CpuPixels().Bytes();
        const auto& colour = hair.ColorTexture()->Current()->CpuPixels().Bytes();
        outcome.height = hash(14695981039346656037ull, height.data(), height.size());
        outcome.colour = hash(14695981039346656037ull, colour.data(), colour.size());
        outcome.match = hair.MatchTargetPercentage();
        std::uint64_t h = 14695981039346656037ull;
        for (const engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>(true)) {
            const Vector3 position = t->LocalPosition();
            const engine::Quaternion rotation = t->LocalRotation();
            h = hash(h, &position, sizeof position);
            h = hash(h, &rotation, sizeof rotation);
            ++outcome.objects;
        }
        outcome.transforms = h;
        Stop();
        return outcome;
    };
    const Outcome serial = play(0);
    const Outcome parallel = play(-1);
    EXPECT_GT(serial.match, 0.1f) << "the quarter was worked and scored";
    EXPECT_EQ(serial.height, parallel.height) << "hair length";
    EXPECT_EQ(serial.colour, parallel.colour) << "hair colour";
    EXPECT_EQ(serial.match, parallel.match);
    EXPECT_EQ(serial.objects, parallel.objects);
    EXPECT_EQ(serial.transforms, parallel.transforms) << "object positions and rotations";
}

}  // namespace
}  // namespace Game::Mobile
