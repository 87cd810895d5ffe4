/*
 * Tests the text table on its own, without a scene: each test injects a system language, runs
 * Setup with two sample rows and checks the language or text that comes out. The table is shared
 * by the whole process, so the fixture resets it around each test.
 */
#include "services_kit/remote_config/SkelvarLocalization.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

namespace Services::RemoteConfig {
namespace {

class SkelvarLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { SkelvarLocalization::Reset(); }
    void TearDown() override {
        // Reset keeps the language sources, so they are emptied separately; otherwise the next
        // test would inherit this one's system language.
        SkelvarLocalization::SetLanguageSources({}, {});
        SkelvarLocalization::Reset();
    }
    void UseSystem(SkelvarLanguages language, std::string locale = "") {
        // Both values are captured by copy because the stored functions outlive this call.
        SkelvarLocalization::SetLanguageSources([language] { return language; }, [locale] { return locale; });
    }
    static std::vector<LocalizationData> Entries() {
        LocalizationData hello;
        hello.code = "hello";
        hello.en = "Hello";
        hello.hi = "Namaste";
        hello.zh = "Ni hao";
        hello.de = "Hallo";
        LocalizationData args;
        args.code = "args";
        // "{6}" lies just past the supported range and must come out unchanged.
        args.en = "{1}-{2}-{3}-{6}";
        return {hello, args};
    }
};

TEST_F(SkelvarLocalizationTest, PicksColumnByLanguage) {
    struct Case {
        SkelvarLanguages system;
        std::string locale;
        std::string expected;
    } cases[] = {
            {SkelvarLanguages::German, "", "Hallo"},
            {SkelvarLanguages::Unknown, "hi", "Namaste"},
            {SkelvarLanguages::Unknown, "fr", "Hello"},
            {SkelvarLanguages::Chinese, "", "Ni hao"},
            {SkelvarLanguages::ChineseSimplified, "", "Ni hao"},
            {SkelvarLanguages::ChineseTraditional, "", "Ni hao"},
    };
    for (const auto& c : cases) {
        UseSystem(c.system, c.locale);
        // Setup runs again for each case because the language is picked only there.
        SkelvarLocalization::Setup(Entries());
        EXPECT_EQ(SkelvarLocalization::GetLocalizedText("hello"), c.expected) << LanguageName(c.system);
    }
}

TEST_F(SkelvarLocalizationTest, UnsupportedLanguageFallsBackToEnglishWithWarning) {
    // The sink has to exist before Setup, which is where the warning is logged.
    engine::CapturingLogSink log;
    UseSystem(SkelvarLanguages::Polish);
    SkelvarLocalization::Setup(Entries());
    EXPECT_EQ(SkelvarLocalization::CurrentLanguage(), SkelvarLanguages::English);
    EXPECT_EQ(SkelvarLocalization::GetLocalizedText("hello"), "Hello");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Lanugage: Polish is not supported! Changing to English!"));
}

TEST_F(SkelvarLocalizationTest, PlaceholdersArePlainSubstitutionOfGivenValuesOnly) {
    UseSystem(SkelvarLanguages::English);
    SkelvarLocalization::Setup(Entries());
    // The second value is absent, so "{2}" stays, while the third goes in verbatim with its own
    // markers.
    EXPECT_EQ(SkelvarLocalization::GetLocalizedText("args", "a", std::nullopt, "%s{0}"), "a-{2}-%s{0}-{6}");
    EXPECT_EQ(SkelvarLocalization::GetLocalizedText("missing"), "");
    // One pass over the original text: a value holding a placeholder is not expanded by the later values.
    EXPECT_EQ(SkelvarLocalization::GetLocalizedText("args", "{2}", "{3}", "x"), "{2}-{3}-x-{6}");
    // An empty value removes "{1}". The next two put "{1}{" and "}" into the output, which is not
    // scanned again, so the braces they bring stay literal.
    EXPECT_EQ(SkelvarLocalization::GetLocalizedText("args", "", "{1}{", "}"), "-{1}{-}-{6}");
}

TEST_F(SkelvarLocalizationTest, OverrideLastsUntilNextSetupAndOldRowsStay) {
    UseSystem(SkelvarLanguages::English);
    SkelvarLocalization::Setup(Entries());
    // German differs from the injected English, so the checks after the second Setup show that the
    // override is gone.
    SkelvarLocalization::OverrideLanguage(SkelvarLanguages::German);
    EXPECT_EQ(SkelvarLocalization::GetLocalizedText("hello"), "Hallo");
    LocalizationData other;
    other.code = "other";
    other.en = "Other";
    SkelvarLocalization::Setup({other});
    EXPECT_EQ(SkelvarLocalization::CurrentLanguage(), SkelvarLanguages::English);
    // The second Setup did not list "hello", yet its row still answers.
    EXPECT_EQ(SkelvarLocalization::GetLocalizedText("hello"), "Hello");
}

}  // namespace
}  // namespace Services::RemoteConfig
