#pragma once

// Test scene for the headset menus: the game's rig scene (a GlobalManager whose readiness the test sets, the
// simulated headset), the game's player with two hands and pointer holders, the game's UI module, a recording
// analytics back end and the menus' component types.

#include <memory>
#include <string>
#include <string_view>

#include "core/analytics/AchievementsHub.h"
#include "core/analytics/AnalyticsTestDoubles.h"
#include "core/analytics/AppAnalytics.h"
#include "customer_work/rig/Player.h"
#include "core/shell/Achievements.h"
#include "customer_work/rig/RigTestScene.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/WorldComponents.h"
#include "vr_menus/VrMenusComponents.h"
#include "testing/TempDir.h"
#include "vr_menus/pointer/VRUISystem.h"

namespace Game::test {

class MenuSceneFixture : public RigSceneFixture {
protected:
    MenuSceneFixture() {
        engine::DataFolder::SetPath(_data.Path());
        engine::RegisterWorldComponents();  // copies of templates need the content types
        RegisterVrMenusComponents();
        Achievements::MapAchievements<Achievement>();  // every achievement still to be had
        Lumbrix::Analytics::AppAnalytics::ResetForTests();
        Lumbrix::Analytics::AppAnalytics::SetBackendsForTests({analytics});
    }
    ~MenuSceneFixture() override {
        Lumbrix::Analytics::AppAnalytics::ResetForTests();
        engine::SceneManager::SetSceneBuilder(nullptr);
        engine::SceneManager::SetBuildScenes({});
        engine::DataFolder::ResetPath();
    }

    /// Makes the empty scene `name` of the build list "Scene_Init", "Scene_Menu" (build index 1), "Scene_Salon"
    /// active; the GlobalManager stays.
    void LoadEmptyScene(const std::string& name) {
        engine::SceneManager::SetBuildScenes({"Scene_Init", "Scene_Menu", "Scene_Salon"});
        engine::SceneManager::SetSceneBuilder([](engine::Scene&, const std::string&, std::string&) { return true; });
        ASSERT_TRUE(engine::SceneManager::LoadScene(name));
    }

    /// The game's player on the connected rig: a left and a right hand, each with a pointer holder.
    Player* MakeGamePlayer() {
        ConnectRig();
        left = MakeGameHand<LeftHand>(Voq::ControllerHand::Left, engine::Vector3(-0.3f, 1, 0));
        right = MakeGameHand<RightHand>(Voq::ControllerHand::Right, engine::Vector3(0.3f, 1, 0));
        for (Hand* hand : {static_cast<Hand*>(left), static_cast<Hand*>(right)})
            hand->uiPointerHolder = engine::GameObject::Create("PointerHolder", hand->GetTransform())->GetTransform();
        engine::ConstructionScope scope;
        player = engine::GameObject::Create("Player")->AddComponent<Player>();
        player->leftHand = left;
        player->rightHand = right;
        left->GetTransform()->SetParent(player->GetTransform(), true);
        right->GetTransform()->SetParent(player->GetTransform(), true);
        return player;
    }
    /// The event system with the game's headset module.
    Zib::VRUISystem* MakeModule() {
        engine::ConstructionScope scope;
        auto* es = engine::GameObject::Create("EventSystem");
        es->AddComponent<engine::EventSystem>();
        module = es->AddComponent<Zib::VRUISystem>();
        return module;
    }
    void Ready() { manager->SetIsReady(true); }
    /// True when an analytics line starts with `prefix`.
    bool Sent(std::string_view prefix) const {
        for (const std::string& line : analytics->lines)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
    int CountSent(std::string_view prefix) const {
        int n = 0;
        for (const std::string& line : analytics->lines)
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    engine::test::TempDir _data{"salon-menus"};
    std::shared_ptr<Lumbrix::Analytics::test::RecordingAnalytics> analytics =
            std::make_shared<Lumbrix::Analytics::test::RecordingAnalytics>();
    Player* player = nullptr;
    LeftHand* left = nullptr;
    RightHand* right = nullptr;
    Zib::VRUISystem* module = nullptr;
};

}  // namespace Game::test
