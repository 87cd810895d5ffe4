/*
 * Drives the localised label and the loading dots frame by frame with a fake client readiness and
 * two known translations. Tests create a label, step the engine, flip clientReady and compare the
 * text on the object. Language lookup and placeholder replacement are checked without a scene.
 */
#include "core/shell/LocalizeText.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/shell/LanguagesConfig.h"
#include "core/shell/LoadingTextAnimation.h"
#include "core/shell/Texts.h"
#include "engine/ui/Text.h"
#include "services_kit/remote_config/Skelvar.h"
#include "services_kit/remote_config/SkelvarLocalization.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using Services::RemoteConfig::LocalizationData;
using Services::RemoteConfig::SkelvarLanguages;
using Services::RemoteConfig::SkelvarLocalization;

class LocalizeTextTest : public engine::test::EngineFixture {
protected:
    LocalizeTextTest() {
        // Pins the language to English, so the results don't depend on the machine running the
        // tests.
        SkelvarLocalization::SetLanguageSources([] { return SkelvarLanguages::English; },
                                                [] { return std::string("en"); });
        LocalizationData loading;
        loading.code = "ui.loading";
        loading.en = "Loading";
        LocalizationData score;
        score.code = "game.result.stars.3";
        score.en = "{1} stars for {2}";
        SkelvarLocalization::Setup({loading, score});
        // The check reads the member on every call, so a test makes the client ready just by
        // setting clientReady.
        LocalizeText::SetClientReadyCheckForTests([this] { return clientReady; });
    }
    ~LocalizeTextTest() override {
        // The check is static and captures this fixture; left in place, it would reach a destroyed
        // object in later tests.
        LocalizeText::SetClientReadyCheckForTests({});
        SkelvarLocalization::SetLanguageSources({}, {});
        SkelvarLocalization::Reset();
    }
    engine::GameObject* Label(const std::string& key) {
        auto* object = engine::GameObject::Create("label");
        // A marker text: as long as it is still there, LocalizeText has written nothing.
        object->AddComponent<engine::Text>()->SetText("authored");
        object->AddComponent<LocalizeText>()->l10nKey = key;
        return object;
    }
    bool clientReady = false;
};

TEST_F(LocalizeTextTest, WaitsForTheClientThenShowsTheTrimmedKeysText) {
    auto* object = Label("  ui.loading \t");
    auto* localize = object->GetComponent<LocalizeText>();
    Step(5);
    EXPECT_FALSE(localize->Localized());
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "authored");
    clientReady = true;
    Step(2);
    EXPECT_TRUE(localize->Localized());
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "Loading");
}

TEST_F(LocalizeTextTest, UnknownKeyEmptiesAndDisablingWhileWaitingRestartsTheWait) {
    auto* object = Label("no.such.key");
    Step(2);
    object->SetActive(false);
    clientReady = true;
    Step(2);
    // The client was ready for two frames, yet the stopped coroutine could not notice; OnEnabled
    // has to start a new one.
    EXPECT_FALSE(object->GetComponent<LocalizeText>()->Localized()) << "the wait stopped with the object";
    object->SetActive(true);
    Step(2);
    // An unknown key counts as localised too, with empty text, so the label does not wait forever.
    EXPECT_TRUE(object->GetComponent<LocalizeText>()->Localized());
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "");
}

TEST_F(LocalizeTextTest, PlaceholdersAreReplacedByTheGivenValuesOnly) {
    EXPECT_EQ(Services::RemoteConfig::Skelvar::GetLocalizedText(Texts::GetScoreTextKey(3), "3", "Ann"),
              "3 stars for Ann");
    // The inserted "{2}" is not replaced in turn, and the template's own {2} stays because no
    // second value was given.
    EXPECT_EQ(Services::RemoteConfig::Skelvar::GetLocalizedText(Texts::GetScoreTextKey(3), "{2}"), "{2} stars for {2}");
    EXPECT_EQ(Texts::GetCreativeModeTextKey(), "game.result.creative");
}

TEST_F(LocalizeTextTest, LoadingDotsCycleBehindTheDefaultTextThenTheLocalisedOne) {
    auto* object = Label("ui.loading");
    auto* dots = object->AddComponent<LoadingTextAnimation>();
    Step(1);
    // The first step is due at once because its time starts at minus infinity, so one dot shows
    // after a single frame.
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "LOADING .");
    // Ten frames last 0.333 s, just short of a step; eleven last 0.367 s and pass it once.
    Step(11);  // 0.35 s steps at 30 frames a second
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "LOADING . .");
    clientReady = true;
    Step(2);
    EXPECT_EQ(dots->BaseText(), "Loading");
    // Four wraps to zero dots, leaving the bare translated text.
    dots->ShowDots(4);
    EXPECT_EQ(dots->CurrentDotAmount(), 0);
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "Loading");
    EXPECT_EQ(LoadingTextAnimation::GetDotsText(3), " . . .");
    EXPECT_EQ(LoadingTextAnimation::GetDotsText(-1), "");
}

TEST_F(LocalizeTextTest, LoadingDotsKeepCyclingWhenTheWallClockIsSetBack) {
    auto* object = Label("ui.loading");
    auto* dots = object->AddComponent<LoadingTextAnimation>();
    Step(1);
    ASSERT_EQ(dots->CurrentDotAmount(), 1);
    // A deadline on the wall clock would now lie an hour ahead and the dots would stop at one;
    // real time since start-up keeps running.
    GetClock().SetUtcNow(GetClock().UtcNow() - std::chrono::hours(1));
    Step(11);
    EXPECT_EQ(dots->CurrentDotAmount(), 2);
    Step(11);
    EXPECT_EQ(dots->CurrentDotAmount(), 3);
}

TEST(LanguagesConfigTest, FindsTheFirstExactMatch) {
    LanguagesConfig config;
    LanguageData out;
    EXPECT_FALSE(config.FindLanguageData("en", out));
    // The code "en" appears twice with different flags, so the flag returned tells which entry was
    // matched.
    config.languages = {{"en", "flag_a"}, {"de", "flag_de"}, {"en", "flag_b"}};
    ASSERT_TRUE(config.FindLanguageData("en", out));
    EXPECT_EQ(out.Icon(), "flag_a");
    // Codes are compared with their case, so "EN" finds nothing.
    EXPECT_FALSE(config.FindLanguageData("EN", out));
}

}  // namespace
}  // namespace Game
