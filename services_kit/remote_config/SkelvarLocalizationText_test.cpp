/*
 * Checks the label component through real scene objects: the fixture loads a small text table,
 * Show builds a labelled object and steps the scene so that the component starts, and the tests
 * read back the text or the log. The table has to be in place before that step, because the text
 * is looked up just once.
 */
#include "services_kit/remote_config/SkelvarLocalizationText.h"

#include "services_kit/core/testing/KitFixture.h"
#include "services_kit/remote_config/SkelvarLocalization.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Services::RemoteConfig {
namespace {

class SkelvarLocalizationTextTest : public Services::testing::KitFixture {
protected:
    SkelvarLocalizationTextTest() {
        LocalizationData title;
        title.code = "title";
        title.en = "Hello {1}";
        LocalizationData format;
        format.code = "format";
        // Mixes printf-style and brace-style markers with a bare percent sign, so any formatting
        // of the text would change the result.
        format.en = "%s%n {0} 100%";
        SkelvarLocalization::Setup({title, format});
    }
    engine::Text* Show(const std::string& key, TextTransformation transformation = TextTransformation::AsIs) {
        auto* object = engine::GameObject::Create("label");
        auto* text = object->AddComponent<engine::Text>();
        // A text that differs from all expected ones, so the "missing" case proves that the
        // component really wrote "".
        text->SetText("authored");
        auto* localized = object->AddComponent<SkelvarLocalizationText>();
        // Key and casing are set after the component is added but before the step, which works
        // because they are read in OnStarted.
        localized->key = key;
        localized->textTransformation = transformation;
        Step();
        return text;
    }
};

TEST_F(SkelvarLocalizationTextTest, ShowsTheKeysTextOnceAtStartWithItsCasing) {
    struct Case {
        std::string key;
        TextTransformation transformation;
        std::string shown;
    } cases[] = {
            {"title", TextTransformation::AsIs, "Hello {1}"},  // no values given: placeholders stay
            {"title", TextTransformation::ToUpper, "HELLO {1}"},
            {"title", TextTransformation::ToLower, "hello {1}"},
            {"missing", TextTransformation::AsIs, ""},
            {"format", TextTransformation::ToUpper, "%S%N {0} 100%"},  // a text is never used as a format
    };
    // Each case builds its own object, since a component shows its text only at start.
    for (const auto& c : cases) EXPECT_EQ(Show(c.key, c.transformation)->GetText(), c.shown) << c.key;
}

TEST_F(SkelvarLocalizationTextTest, DoesNotFollowLaterConfigurations) {
    engine::Text* text = Show("title");
    LocalizationData title;
    title.code = "title";
    title.en = "Changed";
    // Replaces the row of the same key, so a label that looked its text up again would show
    // "Changed" within the next three steps.
    SkelvarLocalization::Setup({title});
    Step(3);
    EXPECT_EQ(text->GetText(), "Hello {1}");
}

TEST_F(SkelvarLocalizationTextTest, WithoutATextComponentLogsAnError) {
    // The key exists in the table, so the logged error can come only from the absent text
    // component.
    engine::GameObject::Create("bare")->AddComponent<SkelvarLocalizationText>()->key = "title";
    Step();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "No Text component attached!!"));
}

}  // namespace
}  // namespace Services::RemoteConfig
