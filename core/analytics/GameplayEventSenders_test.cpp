/*
 * Checks the texts that the gameplay senders hand to a back end: event names, parameter order,
 * units and fallback values. Each test gets a fresh hub with a recording back end, calls a sender
 * and compares the recorded line. No game or scene is started, so chapter and character ids are
 * expected as "none". Values that depend on the clock are compared only by their leading digits.
 */
#include "core/analytics/GameplayEventSenders.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/analytics/AppAnalytics.h"
#include "core/analytics/AnalyticsTestDoubles.h"

namespace Lumbrix::Analytics {
namespace {

class SendersTest : public ::testing::Test {
protected:
    // The back end is declared after the constructor, yet it already exists here, because default
    // member initialisers run before the constructor body.
    SendersTest() {
        AppAnalytics::ResetForTests();  // a hub made by an earlier test would keep its own back ends
        AppAnalytics::SetBackendsForTests({backend});
    }
    // Drops the hub, so that it does not keep this test's back end for the next one.
    ~SendersTest() override { AppAnalytics::ResetForTests(); }
    std::shared_ptr<test::RecordingAnalytics> backend = std::make_shared<test::RecordingAnalytics>();
};

TEST_F(SendersTest, AppStartCarriesAnUnknownPlatformOnThePhone) {
    AppStartAnalytics::TrackAppStartEvent();
    ASSERT_FALSE(backend->lines.empty());
    // The comparison ends at "headset=", since the text after it depends on the device the test
    // runs on.
    EXPECT_EQ(backend->lines[0].rfind("app_start: platform=unknown headset=", 0), 0u) << backend->lines[0];
}

TEST_F(SendersTest, StencilZonesTestRightThenLeftThenHead) {
    // "LeftEar" contains both "Left" and "Ear" and must give "left_hand", which pins the order of
    // the tests. "Torso" matches no part.
    const std::string names[] = {"RightHand", "LeftEar", "HeadMesh", "NoseTip", "Torso"};
    const char* zones[] = {"right_hand", "left_hand", "head", "head", "unknown"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TattooStencilAnalytics::DefineTattooZoneId(&names[i]), zones[i]);
    EXPECT_EQ(TattooStencilAnalytics::DefineTattooZoneId(nullptr), "unknown");
}

TEST_F(SendersTest, ItemDropReportsActivationsOfThisGrabAndForgetsTheRecord) {
    // Taken once and used for all start times below, so each measured span is its offset plus the
    // little time the test has run.
    const auto now = std::chrono::system_clock::now();
    GrabbableItemAnalytics::TrackGrabEvent("clipper");
    GrabbableItemAnalytics::OnToolActivated("clipper");
    // Pretends that the activation began 300 ms ago, which avoids waiting in the test.
    GrabbableItemAnalytics::OnToolDeactivated("clipper", now - std::chrono::milliseconds(300));
    GrabbableItemAnalytics::OnToolActivated("clipper");
    GrabbableItemAnalytics::OnToolDeactivated("clipper", now - std::chrono::milliseconds(300));
    GrabbableItemAnalytics::TrackDropEvent("clipper", now - std::chrono::seconds(2));
    ASSERT_FALSE(backend->lines.empty());
    const auto& e = backend->lines.back();
    // The fixed part ends at "time_held=", because the span of about 2000 ms grows with the test's
    // run time.
    EXPECT_EQ(e.rfind("item_drop: chapter_id=none item_id=clipper time_held=", 0), 0u) << e;
    // Two spans of at least 300 ms add up to 600 or slightly more, so only the leading 6 is
    // compared; a total of 603 passes as well.
    EXPECT_NE(e.find("activations_count=2 time_activated_ms=6"), std::string::npos) << e;
    // Counting does not create an entry, whereas indexing the map would.
    EXPECT_EQ(GrabbableItemAnalytics::ItemsData().count("clipper"), 0u);
}

TEST_F(SendersTest, EachSenderNamesItsEventAndOrdersItsParameters) {
    // Three seconds back, so a span reads 3 in seconds and about 3000 in milliseconds. The prefix
    // "=3" fits both units, and therefore does not tell them apart.
    const auto past = std::chrono::system_clock::now() - std::chrono::seconds(3);
    // One row per sender, with a call and the start of the line it must produce. Flags appear in
    // the expected lines by name alone, for true as for false, so these rows check their place and
    // not their value. To cover a new sender, add a row and end its text before any digits that
    // vary with the clock.
    const struct {
        std::function<void()> send;
        std::string expected;  // up to the first duration, which depends on the clock
    } cases[] = {
            {[] { CharacterPropsAnalyticsApi::TrackEquipPropertyEvent("bob", "Glasses_3", true); },
             "equip_property: chapter_id=none character_id=bob property_id=Glasses_3 is_replace"},
            {[] { CharacterPropsAnalyticsApi::TrackUnequipPropertyEvent("bob", "Earring_1"); },
             "unequip_property: chapter_id=none character_id=bob property_id=Earring_1"},
            {[] { ChairHeightButtonsAnalyticsApi::TrackTriggerEvent(true); },
             "trigger_chair_button: chapter_id=none character_id=none direction=up"},
            {[&] { ChairHeightButtonsAnalyticsApi::TrackReleaseEvent(false, past); },
             "release_chair_button: chapter_id=none character_id=none direction=down time_held=3"},
            {[&] { FinishButtonAnalytics::TrackReleaseEvent(past, true); },
             "release_finish_button: chapter_id=none time_held=3"},
            {[] { MenuButtonAnalytics::TrackTriggerEvent(); }, "trigger_menu_button: chapter_id=none"},
            {[] { TakeClientPictureAnalytics::TrackEvent(); }, "take_picture: chapter_id=none"},
            {[&] { TattooStencilPrinterAnalytics::TrackChangePrintSizeEvent(0.05f, 0.12f, past); },
             "change_print_size: chapter_id=none start_stencil_size=50 finish_stencil_size=120 duration=3"},
            {[] { GrabPointsAnalyticsApi::TrackGrabEvent("handle_left"); },
             "grab_grab_point: grab_point_id=handle_left"},
            {[&] { GrabPointsAnalyticsApi::TrackReleaseEvent("handle_left", past); },
             "release_grab_point: grab_point_id=handle_left time_held=3"},
            {[&] { MainMenuExitAnalytics::TrackEvent(past); }, "menu_scene_exit: time_in_scene=3"},
            {[] { SelectChapterAnalytics::TrackEvent("Unlocked", "tattoo"); },
             "select_chapter: chapter_id=none state=unlocked chapter_id=tattoo"},
            {[] { ChangeHandColorAnalytics::TrackEvent(4); }, "select_hand_color: color_index=4"},
            {[] { HideSettingsMenuAnalytics::TrackEvent(true, false, true, true, 2, "Left"); },
             "hide_settings: music_state sounds_state locom_state rotation_type=snap hand_color_index=2 "
             "ui_pointer_side=Left"},
            {[] { HideSettingsMenuAnalytics::TrackOtherStatesEvent("de", false); },
             "hide_settings_1: language=de mr_mode_active"},
            {[] { SelectLanguageAnalyticsApi::TrackEvent("fr"); }, "select_language: language=fr"},
            {[] { SelectUiPointerSideAnalytics::TrackEvent("Right"); }, "select_ui_pointer_side: side=Right"},
            {[] { SwitchEnvironmentAnalyticsApi::TrackSetEnvironmentEvent("beach", false); },
             "select_environment: env_id=beach initial chapter_id=none"},
            {[] { ShowSettingsMenuAnalytics::TrackEvent(); }, "show_settings:"},
            {[] { SwitchLocomotionStateAnalytics::TrackEvent(false); }, "disable_locomotion:"},
            {[] { SwitchMusicStateAnalytics::TrackEvent(true); }, "enable_music:"},
            {[] { SwitchSoundsStateAnalytics::TrackEvent(false); }, "disable_sounds:"},
            {[] { MRModeSettingsAnalyticsApi::TrackEvent(true); }, "enable_mr_mode:"},
    };
    // The rows share one back end and its lines add up, so each row looks at the last line only. A
    // sender that recorded nothing would be compared with the line of the row before it.
    for (const auto& c : cases) {
        c.send();
        ASSERT_FALSE(backend->lines.empty());
        // Cuts the line to the expected length, which makes this a prefix comparison. A line
        // shorter than expected stays whole and fails.
        EXPECT_EQ(backend->lines.back().substr(0, c.expected.size()), c.expected);
    }
}

}  // namespace
}  // namespace Lumbrix::Analytics
