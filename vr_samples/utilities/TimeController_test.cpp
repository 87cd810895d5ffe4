/*
 * Drives the time controller and the scene loader through simulated frames and checks the time
 * scale, physics step and scene loads that result. RunFor counts real seconds, which a slowed
 * scale turns into less game time. Time settings and the scene builder are shared by the process,
 * so the tests reset them by hand where later code depends on them.
 */
#include "vr_samples/utilities/TimeController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "vr_framework/locomotion/ScreenFader.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/utilities/SceneLoader.h"

namespace Voq::Samples::test {
namespace {

using engine::Time;

class TimeControllerTest : public CombatFixture {
protected:
    // The audio source is added before the controller, whose OnStarted looks it up on the same
    // object. The slow clip's length sets how long a tap keeps time slowed at the least.
    TimeController* MakeController(float slowClipSeconds = 0.5f) {
        auto* o = engine::GameObject::Create("Time");
        o->AddComponent<engine::AudioSource>();
        auto* t = o->AddComponent<TimeController>();
        t->SlowTimeClip = Clip(slowClipSeconds, "slow");
        t->SpeedupTimeClip = Clip(0.3f, "speedup");
        return t;
    }
    void SetY(bool down) { SetButton(ControllerHand::Left, "SecondaryButton", down); }
};

TEST_F(TimeControllerTest, ATapOfYSlowsTimeUntilTheSoundEndsThenResumesAfterAThirdOfASecondOfGameTime) {
    ConnectRig();
    TimeController* t = MakeController(0.5f);
    Frames();
    SetY(true);
    Frames(2);
    ASSERT_TRUE(t->TimeSlowing());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), kDt * 0.5f) << "the physics step shrinks with the time scale";

    SetY(false);
    RunFor(0.4f);
    EXPECT_TRUE(t->TimeSlowing()) << "the slow-down sound is still playing";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    // The sound ends at 0.5 s; then 0.35 s of game time is 0.7 s of real time at half speed.
    RunFor(0.1f + 0.65f);
    // This is 1.15 s after the release, just short of the change expected near 0.5 + 0.7 = 1.2 s;
    // the next 0.1 s crosses it.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    RunFor(0.1f);
    EXPECT_FALSE(t->TimeSlowing());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), kDt);
}

TEST_F(TimeControllerTest, ForcedTimeNeverResumesAndWithoutInputChecksOnlyCallersChangeTime) {
    ConnectRig();
    TimeController* forced = MakeController(0.1f);
    forced->ForceTimeScale = true;
    // Two seconds is well past the 0.1 s clip plus 0.7 s of waiting, so a resume that could start
    // would have finished.
    RunFor(2.0f);
    EXPECT_TRUE(forced->TimeSlowing());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    // Destroyed at once so that it cannot act in later frames. It never resumed, so scale and step
    // are set back by hand; otherwise the next controller would record the halved step as its
    // normal one.
    engine::Object::DestroyImmediate(forced->GetGameObject());
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(kDt);

    TimeController* manual = MakeController(0.1f);
    manual->CheckInput = false;
    SetY(true);
    RunFor(0.5f);
    EXPECT_FALSE(manual->TimeSlowing()) << "Y is not read";
    manual->SlowTime();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    SetY(false);
    RunFor(2.0f);
    EXPECT_TRUE(manual->TimeSlowing()) << "nothing resumes by itself";
    // The 0.1 s clip ended long ago, so the coroutine starts in this call, and its 0.7 s of real
    // time fits in the 0.8 s run.
    manual->ResumeTime();
    RunFor(0.8f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// The loader's search by base type finds this one, and the override counts requests without
// running a fade.
class CountingFader : public ScreenFader {
public:
    int fades = 0;
    void DoFadeIn() override { ++fades; }
};

TEST_F(TimeControllerTest, SceneLoaderFadesOnceThenLoadsAfterItsFadeTime) {
    std::vector<std::string> loaded;
    engine::SceneManager::SetSceneBuilder([&](engine::Scene&, const std::string& name, std::string&) {
        loaded.push_back(name);
        return true;
    });
    engine::SceneManager::SetBuildScenes({});  // any name
    auto* fader = engine::GameObject::Create("Fader")->AddComponent<CountingFader>();
    // A single-mode load clears the scene, so the fader and the loader are kept across loads; the
    // cached fader reference and the repeated calls below need both alive.
    engine::Object::DontDestroyOnLoad(fader->GetGameObject());
    auto* persistent = engine::GameObject::Create("Loader");
    engine::Object::DontDestroyOnLoad(persistent);
    auto* loader = persistent->AddComponent<SceneLoader>();
    Frames();

    loader->LoadScene("Demo");
    // No frame has run since the call, so the coroutine must get as far as its first wait inside
    // LoadScene.
    EXPECT_EQ(fader->fades, 1);
    RunFor(0.4f);
    EXPECT_TRUE(loaded.empty()) << "waits ScreenFadeTime";
    RunFor(0.2f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Demo"});

    loader->LoadScene("Other");
    RunFor(0.6f);
    EXPECT_EQ(fader->fades, 1) << "the fader was found once; later loads do not fade";
    EXPECT_EQ(loaded.size(), 2u);

    loader->UseSceenFader = false;
    loader->LoadScene("Third");
    EXPECT_EQ(loaded.size(), 3u) << "at once without the fader";
    engine::SceneManager::SetSceneBuilder(nullptr);
}

}  // namespace
}  // namespace Voq::Samples::test
