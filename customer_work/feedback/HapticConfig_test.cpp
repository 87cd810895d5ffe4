/*
 * Checks the haptic configs and the components that play them against a recording library, which
 * logs calls as text and keeps the current clip, level and playing state. Time moves only through
 * Step, in steps of 0.1 s, so each expected count or end follows from the number of steps.
 */
#include "customer_work/feedback/HapticConfig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "customer_work/feedback/BaseHapticComponent.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingPlatformServices.h"
#include "testing/EngineFixture.h"

namespace Game::test {
namespace {

constexpr float kDt = 0.1f;

class HapticConfigTest : public engine::test::EngineFixture {
protected:
    HapticConfigTest() { engine::Application::SetServices(recording.Services()); }
    // The running fade is static and would carry on into the next test, so it is cancelled here.
    // The services are cleared before the recorder, a member, is destroyed.
    ~HapticConfigTest() override {
        HapticConfig::CancelFade();
        engine::Application::SetServices({});
    }
    // Frequency multipliers keep their equal defaults, so a0 and a1 alone decide whether the clip
    // fades.
    static std::shared_ptr<HapticConfig> Clip(std::string name, float duration, float a0, float a1) {
        auto config = std::make_shared<HapticConfig>();
        config->hapticType = HapticType::PredefinedClip;
        config->predefinedClip.clip = std::move(name);
        config->predefinedClip.duration = duration;
        config->predefinedClip.startAmplitudeMultiplier = a0;
        config->predefinedClip.endAmplitudeMultiplier = a1;
        return config;
    }
    int Count(const std::string& call) const {
        const auto calls = recording.haptics->Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    engine::RecordingPlatformServices recording;
};

TEST_F(HapticConfigTest, EachTypePlaysItsOwnRecordAndNoneOnlyStops) {
    HapticConfig none;
    // The clip is started on the library itself, and the log cleared, so that an empty log shows
    // None made no call.
    recording.haptics->LoadClip("old");
    recording.haptics->Play();
    recording.haptics->ClearCalls();
    none.Play();
    EXPECT_TRUE(recording.haptics->Calls().empty());
    none.Stop();
    EXPECT_FALSE(recording.haptics->IsPlaying()) << "Stop stops any clip, whatever the type";

    HapticConfig vibration;
    vibration.hapticType = HapticType::Vibration;
    vibration.Play();
    EXPECT_EQ(recording.haptics->Calls().back(), "PlayConstant(1, 1, 3)") << "full strength for 3 s by default";

    HapticConfig preset;
    preset.hapticType = HapticType::Preset;
    preset.preset.presetType = engine::HapticPreset::HeavyImpact;
    preset.Play();
    EXPECT_EQ(recording.haptics->Calls().back(), "PlayPreset(HeavyImpact)");
}

TEST_F(HapticConfigTest, AClipFadesItsLevelAndStopsAfterItsDuration) {
    auto steady = Clip("buzz", 0.5f, 0.8f, 0.8f);
    steady->Play();
    EXPECT_TRUE(steady->IsPlaying());
    EXPECT_EQ(recording.haptics->clip, "buzz");
    // Three steps reach 0.3 s of the 0.5 s duration; the next three reach 0.6 s, past its end.
    Step(3, kDt);
    EXPECT_FLOAT_EQ(recording.haptics->clipLevel, 0.8f) << "equal multipliers keep the start level";
    Step(3, kDt);
    EXPECT_FALSE(steady->IsPlaying()) << "stopped after its duration";

    auto fading = Clip("ramp", 1.0f, 1.0f, 0.0f);
    fading->predefinedClip.loop = true;
    fading->Play();
    Step(5, kDt);
    EXPECT_GT(recording.haptics->clipLevel, 0.0f) << "half-way along the tween's default easing";
    EXPECT_LT(recording.haptics->clipLevel, 1.0f);
    // Eleven steps in all make 1.1 s, just past the 1 s fade.
    Step(6, kDt);
    EXPECT_FALSE(recording.haptics->IsPlaying()) << "a looping clip stops too";
}

TEST_F(HapticConfigTest, APlayedClipCancelsTheFadeOfTheClipItReplaced) {
    auto shortClip = Clip("short", 0.5f, 1.0f, 0.0f);
    auto longClip = Clip("long", 3.0f, 0.6f, 0.6f);
    shortClip->Play();
    Step(2, kDt);
    longClip->Play();
    // By now 0.8 s have passed since the short clip began, beyond its 0.5 s, but only 0.6 s of the
    // long clip's 3 s. A surviving fade would have logged a Stop.
    Step(6, kDt);
    EXPECT_TRUE(recording.haptics->IsPlaying()) << "the replaced clip's fade must not stop its successor";
    EXPECT_FLOAT_EQ(recording.haptics->clipLevel, 0.6f) << "nor change its level";
    EXPECT_EQ(Count("Stop()"), 0);
}

TEST_F(HapticConfigTest, AContinuousComponentReplaysUntilStoppedAndOnceWithoutAReplayTime) {
    auto* o = engine::GameObject::Create("Tool");
    auto* buzz = o->AddComponent<ContinuousHapticComponent>();
    auto config = std::make_shared<HapticConfig>();
    config->hapticType = HapticType::Preset;
    buzz->SetConfig(config);
    buzz->replayTime = 0.25f;
    buzz->Play();
    Step(10, kDt);
    // With 0.1 s steps a 0.25 s wait ends on the third step, so ten steps hold replays at about
    // 0.3, 0.6 and 0.9 s, on top of the immediate first play.
    EXPECT_EQ(Count("PlayPreset(Selection)"), 1 + 3);
    buzz->Stop();
    Step(10, kDt);
    EXPECT_EQ(Count("PlayPreset(Selection)"), 4);

    buzz->replayTime = 0.0f;
    buzz->Play();
    Step(10, kDt);
    // Only one more than before: a replay time of zero means a single play, not a replay on every
    // step.
    EXPECT_EQ(Count("PlayPreset(Selection)"), 5);
}

TEST_F(HapticConfigTest, ASingleComponentPlaysOnEnableOnlyWhenAsked) {
    auto config = std::make_shared<HapticConfig>();
    config->hapticType = HapticType::Preset;
    auto* o = engine::GameObject::Create("Button");
    // The object is inactive while the component is added, so its first enabling comes after the
    // config is set.
    o->SetActive(false);
    auto* single = o->AddComponent<SingleHapticComponent>();
    single->SetConfig(config);
    o->SetActive(true);
    EXPECT_EQ(Count("PlayPreset(Selection)"), 0);
    single->playOnEnable = true;
    // Setting the flag on an enabled component plays nothing by itself; the object has to go off
    // and on again.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Count("PlayPreset(Selection)"), 1);
}

}  // namespace
}  // namespace Game::test
