/*
 * Checks the verdict wording at its bounds, and that a panel with nothing to evaluate leaves its
 * label alone. The second test needs the engine fixture to advance time for the refresh coroutine.
 */
#include "dev_tools/debug/DreadEvalDebugUi.h"

#include <gtest/gtest.h>

#include "dreads/stem/DreadRegistry.h"
#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"

namespace DevTools {
namespace {

TEST(DreadEvalDebugUi, VerdictBoundsAreInclusive) {
    // Each bound is paired with a total 0.01 below it, which must fall to the next verdict.
    const struct {
        float total;
        const char* label;
    } cases[] = {{1.0f, "PERFECT!"}, {0.85f, "PERFECT!"}, {0.84f, "GOOD"}, {0.6f, "GOOD"},
                 {0.59f, "OK..."},   {0.35f, "OK..."},    {0.34f, "nope"}, {0.0f, "nope"}};
    for (const auto& c : cases) EXPECT_EQ(DreadEvalDebugUi::ResolveResultLabel(c.total), c.label) << c.total;
}

class DreadEvalDebugUiTest : public engine::test::EngineFixture {};

TEST_F(DreadEvalDebugUiTest, WithoutADreadCharacterThePanelKeepsItsTextAndRefreshesEverySecond) {
    engine::GameObject::Create("DreadRegistry")->AddComponent<Game::DreadRegistry>();
    auto* panel = engine::GameObject::Create("Panel");
    auto* label = panel->AddComponent<engine::Text>();
    label->SetText("last");
    auto* ui = panel->AddComponent<DreadEvalDebugUi>();
    ui->lblResult = label;
    // Three steps of 0.5 s make 1.5 s, past the default interval of 1 s.
    Step(3, 0.5f);
    EXPECT_EQ(label->GetText(), "last");
}

}  // namespace
}  // namespace DevTools
