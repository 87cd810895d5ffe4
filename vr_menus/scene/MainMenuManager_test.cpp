/*
 * Drives the menu scene's components through simulated frames and checks what they send, unlock
 * and show. Each test builds its own objects, lets Frames run their start hooks, then advances
 * time with Step or calls a method directly.
 */
#include "vr_menus/scene/MainMenuManager.h"

#include <gtest/gtest.h>

#include "core/analytics/AchievementsHub.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/MenuTestScene.h"
#include "vr_menus/scene/EventDoorHandler.h"
#include "vr_menus/scene/MenuBanner.h"

namespace Game::test {
namespace {

class MenuSceneTest : public MenuSceneFixture {};

TEST_F(MenuSceneTest, LeavingTheMenuReportsTheWholeSecondsSpentButQuittingDoesNot) {
    for (bool quitting : {false, true}) {
        // Removes the first pass's event, or the quitting pass would find 1 line instead of 0.
        analytics->lines.clear();
        auto* menu = engine::GameObject::Create("MainMenu")->AddComponent<MainMenuManager>();
        Frames();
        Step(42, 1.0f);
        // Has to precede the destruction, since OnDestroyed reads the flag this sets.
        if (quitting) menu->OnApplicationQuit();
        engine::Object::DestroyImmediate(menu->GetGameObject());
        EXPECT_EQ(CountSent("menu_scene_exit: time_in_scene=42"), quitting ? 0 : 1) << "quitting " << quitting;
    }
}

TEST_F(MenuSceneTest, TheIdleAchievementComesAfterFiveMinutesOnlyWhileStillAchievable) {
    auto* menu = engine::GameObject::Create("MainMenu")->AddComponent<MainMenuManager>();
    Frames();
    menu->CheckAFK();
    // Asking twice must not bring the achievement forward: the two countdowns run side by side.
    menu->CheckAFK();
    // The cap equals the step length, so 299 steps can count as 299 seconds; the next two bring
    // 301, past the 300 of AfkSeconds.
    engine::Time::SetMaximumDeltaTime(1.0f);
    Step(299, 1.0f);
    EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_1));
    Step(2, 1.0f);
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_1));
}

TEST_F(MenuSceneTest, EventPortalsStayHiddenAndTheBannerShowsOrHidesWhole) {
    engine::GameObject* doors;
    engine::GameObject* portal;
    MenuBanner* banner;
    {
        engine::ConstructionScope scope;
        doors = engine::GameObject::Create("Doors");
        portal = engine::GameObject::Create("Portal", doors->GetTransform());
        portal->AddComponent<Voq::PointerEvents>();
        portal->AddComponent<Zib::Corvella::MenuPortal>();
        doors->AddComponent<EventDoorHandler>();
        auto* root = engine::GameObject::Create("Banner");
        // Child order matters: Board is child 0 and Canvas child 1, the places MenuBanner reads.
        // Both start inactive so that showing them is a visible change.
        engine::GameObject::Create("Board", root->GetTransform())->SetActive(false);
        auto* canvas = engine::GameObject::Create("Canvas", root->GetTransform());
        canvas->SetActive(false);
        engine::GameObject::Create("Text", canvas->GetTransform())->AddComponent<engine::Text>();
        banner = root->AddComponent<MenuBanner>();
    }
    Frames();
    EXPECT_FALSE(portal->ActiveSelf());

    banner->SetupMenuBanner(true, "Hi");
    engine::Transform* t = banner->GetTransform();
    EXPECT_TRUE(t->GetChild(0)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(t->GetChild(1)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(t->GetChild(1)->GetChild(0)->GetComponent<engine::Text>()->GetText(), "Hi");
    banner->SetupMenuBanner(false, "Bye");
    EXPECT_FALSE(banner->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Game::test
