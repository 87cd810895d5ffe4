/*
 * Runs the built window end to end on a manual clock. Each test writes its settings as JSON, opens
 * the window through the builder, acts on real controls by setting text, switching toggles or
 * invoking clicks, and then checks the views and the stored preferences. Stored values are looked
 * up by full key, which joins a fixed prefix, the group name and the entry's description.
 */
#include <gtest/gtest.h>

#include "dev_tools/tuning/AutoConfigsController.h"
#include "dev_tools/tuning/AutoConfigsWindowBuilder.h"
#include "dev_tools/tuning/EnumConfigView.h"
#include "dev_tools/tuning/StringConfigView.h"
#include "dev_tools/tuning/TuningTestFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

namespace DevTools::Tuning::test {
namespace {

using engine::PlayerPrefs;

// Adds a running engine and UI to the tuning fixture. The base class supplies the settings writer
// and the log that the tests read.
class TuningWindowTest : public TuningFixture {
protected:
    TuningWindowTest() {
        engine::RegisterUiComponents();
        // Equal to the canvas's reference resolution, so layout units and screen pixels agree.
        engine::Canvas::SetScreenSizeOverride({720, 1280});
        engine::ContentLoader::Install();  // copies of templates
    }
    ~TuningWindowTest() override { engine::ContentLoader::Uninstall(); }
    // Advances the clock and the engine by the same 1/30 s for each frame, so both agree on the
    // time that has passed.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _clock->Advance(1.0f / 30.0f);
            _engine.Step(1.0f / 30.0f);
        }
    }
    AutoConfigsController* Open() {
        AutoConfigsController* host = AutoConfigsWindowBuilder::Build();
        host->WindowController->SetupAndShow();
        // One frame gives the coroutine started by SetupAndShow the chance to get past its wait.
        Step();
        return host;
    }
    // Finds a view by component type and entry description. Null objects, other view types and
    // views without an entry are passed over; the result is null when nothing matches, so callers
    // assert on it before use.
    template <class View>
    static View* ViewOf(UiAccordionSlot& slot, std::string_view description) {
        for (const auto& object : slot.Content())
            if (auto* view = object ? object->GetComponent<View>() : nullptr)
                if (view->Entry() && view->Entry()->Settings.description == description) return view;
        return nullptr;
    }

    // The engine's unique_ptr owns the clock, and this raw pointer just gives Step access to it,
    // so it must not be deleted here. It has to be declared before _engine, whose initializer
    // reads it.
    engine::ManualClock* _clock = new engine::ManualClock();
    engine::Engine _engine{std::unique_ptr<engine::ManualClock>(_clock)};
};

TEST_F(TuningWindowTest, ShowsOneSectionPerGroupInFirstOccurrenceOrderAndExpandsTheFirst) {
    // Group B appears twice around A. Its second entry must join the existing section, which gives
    // two sections, with two views in B.
    WriteSettings(R"([{"name":"B","entries":[{"description":"b1","type":0,"defaultValue":"1"}]},
                      {"name":"A","entries":[{"description":"a1","type":2,"defaultValue":"False"}]},
                      {"name":"B","entries":[{"description":"b2","type":3,"defaultValue":"x"}]}])");
    AutoConfigsController* host = Open();
    const auto& slots = host->WindowController->Accordion->Slots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->SlotId(), "B");
    EXPECT_EQ(slots[1]->SlotId(), "A");
    EXPECT_EQ(slots[0]->Content().size(), 2u);
    EXPECT_FALSE(slots[0]->Collapsed());
    EXPECT_TRUE(slots[1]->Collapsed());
    EXPECT_TRUE(host->WindowController->GetGameObject()->ActiveSelf());

    // The expanded section is remembered and comes back on the next show.
    host->WindowController->Accordion->ExpandSlot(*slots[1]);
    EXPECT_EQ(PlayerPrefs::GetString(AutoConfigsWindowController::LastWorkGroupKey), "A");
    host->WindowController->Refresh();
    EXPECT_FALSE(host->WindowController->Accordion->Slots()[1]->Collapsed());

    // A remembered group that no longer exists falls back to the first section.
    PlayerPrefs::SetString(AutoConfigsWindowController::LastWorkGroupKey, "Gone");
    host->WindowController->SetupAndShow();
    EXPECT_FALSE(host->WindowController->Accordion->Slots()[0]->Collapsed());

    // Hiding destroys the sections as well as switching the window off.
    host->WindowController->Hide();
    EXPECT_FALSE(host->WindowController->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(host->WindowController->Accordion->Slots().empty());
}

// With no sections there is nothing to expand, and the window must still open.
TEST_F(TuningWindowTest, NoEntriesShowAnEmptyAccordion) {
    WriteSettings("[]");
    AutoConfigsController* host = Open();
    EXPECT_TRUE(host->WindowController->Accordion->Slots().empty());
    EXPECT_TRUE(host->WindowController->GetGameObject()->ActiveSelf());
}

TEST_F(TuningWindowTest, EditsSaveAtOnceAndTextThatDoesNotReadSavesNothing) {
    WriteSettings(kOneOfEachType);
    AutoConfigsController* host = Open();
    UiAccordionSlot& slot = *host->WindowController->Accordion->Slots().at(0);

    auto* lives = ViewOf<IntConfigView>(slot, "Lives");
    ASSERT_TRUE(lives);
    EXPECT_EQ(lives->Input->GetText(), "3");
    // A lone minus sign is what a user has typed halfway through a negative number. It must leave
    // the preference unset and log a warning.
    lives->Input->SetText("-");
    EXPECT_FALSE(PlayerPrefs::HasKey("palwen.autoconfig.COMMON.Lives"));
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "not saved"));
    lives->Input->SetText("12");
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.COMMON.Lives"), 12);

    auto* speed = ViewOf<FloatConfigView>(slot, "Speed");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->Input->GetText(), "1.5");
    // A decimal comma is read like a point.
    speed->Input->SetText("2,75");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("palwen.autoconfig.COMMON.Speed"), 2.75f);

    auto* cheats = ViewOf<BoolConfigView>(slot, "Cheats");
    ASSERT_TRUE(cheats);
    EXPECT_TRUE(cheats->Toggle->IsOn());
    cheats->Toggle->SetIsOn(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.COMMON.Cheats", -1), 0);

    auto* greeting = ViewOf<StringConfigView>(slot, "Greeting");
    ASSERT_TRUE(greeting);
    greeting->Input->SetText("hi there");
    EXPECT_EQ(PlayerPrefs::GetString("palwen.autoconfig.COMMON.Greeting"), "hi there");
}

// Each enum member is a toggle row, and the rows act as a group: switching one on stores its value
// and switches the previous one off.
TEST_F(TuningWindowTest, EnumRowsKeepExactlyOneOn) {
    WriteSettings(kOneOfEachType);
    AutoConfigsController* host = Open();
    auto* mode = ViewOf<EnumConfigView>(*host->WindowController->Accordion->Slots().at(0), "Mode");
    ASSERT_TRUE(mode);
    const auto& rows = mode->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->GetGameObject()->Name(), "Value1");
    EXPECT_FALSE(PlayerPrefs::HasKey("palwen.autoconfig.COMMON.Mode"));  // building the rows saves nothing
    EXPECT_TRUE(rows[1]->Toggle->IsOn());

    rows[2]->Toggle->SetIsOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.COMMON.Mode"), 2);
    EXPECT_FALSE(rows[1]->Toggle->IsOn());

    rows[2]->Toggle->SetIsOn(false);  // the only row on: it comes straight back
    EXPECT_TRUE(rows[2]->Toggle->IsOn());
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.COMMON.Mode"), 2);
}

TEST_F(TuningWindowTest, ResetAsksFirstThenRestoresDefaultsAndSaysSo) {
    WriteSettings(kOneOfEachType);
    AutoConfigsController* host = Open();
    // Gives the reset a changed value to undo.
    AutoConfigManager::ApplyConfig("palwen.autoconfig.COMMON.Lives", "9");
    host->ResetConfigsButton->OnClick().Invoke();
    AutoConfigsModalPopup& popup = *host->ModalPopup;
    EXPECT_TRUE(popup.GetGameObject()->ActiveSelf());
    EXPECT_EQ(popup.InfoText->GetText(), "Are you sure want to reset AutoConfigs to default values?");
    // This one click hides the question, resets the entries, rebuilds the window and shows the
    // popup again with the result.
    popup.ConfirmButton->OnClick().Invoke();
    EXPECT_FALSE(PlayerPrefs::HasKey("palwen.autoconfig.COMMON.Lives"));
    EXPECT_EQ(popup.InfoText->GetText(), "Reset AutoConfigs: DONE");
    // The result message passes no cancel action, so that button is hidden.
    EXPECT_FALSE(popup.CancelButton->GetGameObject()->ActiveSelf());
    // The view is looked up after the reset because the rebuild destroyed the earlier ones.
    auto* lives = ViewOf<IntConfigView>(*host->WindowController->Accordion->Slots().at(0), "Lives");
    EXPECT_EQ(lives->Input->GetText(), "3");  // the window was rebuilt
    // The confirm action is now empty, so the click does no more than close the popup.
    popup.ConfirmButton->OnClick().Invoke();
    EXPECT_FALSE(popup.GetGameObject()->ActiveSelf());

    host->CloseConfigsButton->OnClick().Invoke();
    EXPECT_FALSE(host->WindowController->GetGameObject()->ActiveSelf());
    // The tools row: reset first, close last.
    engine::Transform* tools = host->WindowController->ToolsPanel.Get();
    EXPECT_EQ(tools->GetChild(0)->GetGameObject()->Name(), "Reset");
    EXPECT_EQ(tools->GetChild(tools->ChildCount() - 1)->GetGameObject()->Name(), "Close");
}

// Uses Build directly instead of Open, because the bool template has to be removed before the
// first SetupAndShow.
TEST_F(TuningWindowTest, AnEntryTypeWithoutATemplateIsAnErrorAfterTheViewsBeforeIt) {
    WriteSettings(kOneOfEachType);
    AutoConfigsController* host = AutoConfigsWindowBuilder::Build();
    auto& templates = host->WindowController->ConfigViewTemplates;
    std::erase_if(templates, [](const auto& t) { return t->GetDataType() == AutoConfigType::Bool; });
    EXPECT_THROW(host->WindowController->SetupAndShow(), std::out_of_range);
    // The two views made before the bool entry was reached remain in their section, as the
    // exception does not undo them.
    EXPECT_EQ(host->WindowController->Accordion->Slots().at(0)->Content().size(), 2u);
}

}  // namespace
}  // namespace DevTools::Tuning::test
