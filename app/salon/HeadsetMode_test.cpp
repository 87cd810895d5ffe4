// The headset edition on the shipped content, played through the simulated headset and controllers only: the
// menu's chapter opens the headset salon, a customer sits down, the rig's hand takes a tool from the tray.

#include "app/salon/HeadsetMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/salon/GameComponents.h"
#include "app/salon/SalonUiTree.h"
#include "app/salon/XrRecording.h"
#include "testing/TempDir.h"
#include "core/analytics/AchievementsHub.h"
#include "customer_work/fixtures/ChairButtonController.h"
#include "engine/physics/Collider.h"
#include "core/customers/SittingCharacter.h"
#include "core/io/Loaders.h"
#include "core/utils/QuadBezierUtils.h"
#include "core/shell/GlobalManager.h"
#include "dreads/evaluation/DreadTaskMatchEvaluator.h"
#include "dreads/set/DreadCharacter.h"
#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "dreads/tools/DreadMaskTextureMerger.h"
#include "engine/render/RenderTexture.h"
#include "core/scoring/Hair.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/GameManager.h"
#include "core/shell/Achievements.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "core/session/SessionHarness.h"
#include "core/shell/InitGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Collider.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Camera.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace salon::app {
namespace {

using engine::Quaternion;
using engine::Vector3;

class HeadsetEditionTest : public ::testing::Test {
protected:
    ~HeadsetEditionTest() override { mode.reset(); }

    void Start(std::string firstScene = "") {
        harness.AddRegistration([this, firstScene] {
            RegisterGameComponents(harness.GetEngine());
            InstallSalonUiTree(harness.GetEngine());
            mode = std::make_unique<HeadsetMode>(harness.GetEngine(), false, firstScene);
        });
        harness.StartEngine();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Init"));
    }
    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->Name() : "";
    }
    static engine::Transform* Space() {
        for (auto* rig : engine::Object::FindObjectsOfType<Voq::VoqPlayerController>())
            if (rig->TrackingSpace) return rig->TrackingSpace.Get();
        return nullptr;
    }
    const engine::SimulatedXRDevice& Right() const { return mode->Devices()[2]; }
    /// Turns the right controller, where it is, toward a world point.
    void Aim(Vector3 world) {
        engine::Transform* hand = engine::GameObject::Find("RightHand")->GetTransform();
        const Vector3 from = Space()->InverseTransformPoint(hand->Position());
        Right().Set("DeviceRotation", Quaternion::LookRotation(Space()->InverseTransformPoint(world) - from));
        harness.Step(2);
    }
    /// Puts the right controller at a world point.
    void Reach(Vector3 world, int frames = 3) {
        Right().Set("DevicePosition", Space()->InverseTransformPoint(world));
        harness.Step(frames);
    }

    /// Boots into the menu, picks the barbershop with the pointer, and waits until the customer sits in the chair.
    void OpenTheBarbershop() {
        Start();
        ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Menu"; }, 600)) << "boots into the menu";
        harness.Step(10);
        engine::GameObject* panel = engine::GameObject::Find("ChapterPanels/Barbershop");
        ASSERT_NE(panel, nullptr);
        Aim(panel->GetTransform()->Position());
        Right().Set("Trigger", 1.0f);
        harness.Step(2);
        Right().Set("Trigger", 0.0f);
        ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Main"; }, 120)) << "the chapter opens";
        ASSERT_TRUE(harness.StepUntil(
                [] {
                    auto* manager = Game::GameManager::Instance();
                    auto* hair = manager ? manager->CurrentActiveSculptableHair() : nullptr;
                    return manager && manager->CurrentState() == Game::GameManager::State::Session && hair &&
                           hair->IsLoaded();
                },
                300))
                << "a customer sits down";
        harness.Step(30);
    }
    Voq::Grabber* RightGrabber() const {
        return engine::GameObject::Find("RightHand")->GetComponent<Voq::Grabber>();
    }
    bool Holds(engine::GameObject& tool) const {
        return RightGrabber()->HeldGrabbable.Get() == tool.GetComponent<Voq::Grabbable>();
    }
    void Grip(bool on, int frames = 3) {
        Right().Set("Grip", on ? 1.0f : 0.0f);
        harness.Step(frames);
    }
    /// Takes a tool where it lies; returns where that was.
    Vector3 Take(engine::GameObject& tool) {
        const Vector3 at = tool.GetTransform()->Position();
        Reach(at);
        Grip(true);
        return at;
    }
    /// Moves the right hand so that `head` (a part of the held tool) passes over the whole of the customer's hair
    /// just off its surface: points over the hair's paint collider, from the crown down to just below the ears, a
    /// ring at a time, a point a frame.
    void TrimAllOver(engine::GameObject& head) {
        Game::SculptableHair& hair = *Game::GameManager::Instance()->CurrentActiveSculptableHair();
        const engine::MeshCollider* surface = hair.PaintColliderConvex();
        ASSERT_NE(surface, nullptr);
        const engine::Bounds bounds = hair.Bounds();
        const float reach = bounds.extents.Magnitude() * 3.0f;
        constexpr int kRings = 14;
        for (int ring = 0; ring <= kRings; ++ring) {
            const float polar = 3.1415927f * 0.62f * static_cast<float>(ring) / kRings;  // from the crown
            const int steps = std::max(1, static_cast<int>(std::lround(40.0f * std::sin(polar))));
            for (int step = 0; step < steps; ++step) {
                const float around = 6.2831853f * (static_cast<float>(step) + 0.5f * static_cast<float>(ring % 2)) / steps;
                const Vector3 out(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
                const Vector3 onHair = surface->ClosestPoint(bounds.center + out * reach);
                const Vector3 hand = RightGrabber()->GetTransform()->Position();
                Reach(onHair + out * 0.01f + (hand - head.GetTransform()->Position()), 1);
            }
        }
    }
    /// Brings the held tool back to where it was taken and lets go.
    void PutBack(Vector3 at) {
        Reach(at, 4);
        Grip(false);
    }

    Game::test::SessionHarness harness;
    std::unique_ptr<HeadsetMode> mode;
};

TEST_F(HeadsetEditionTest, TheMenusChapterOpensTheHeadsetSalonWhereACustomerSitsDownAndTheHandTakesATool) {
    Start();
    ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Menu"; }, 600)) << "boots into the menu";
    harness.Step(10);
    ASSERT_NE(Space(), nullptr) << "the menu has the headset rig";
    EXPECT_EQ(engine::Camera::Main()->GetGameObject()->Name(), "CenterEyeAnchor") << "the view is the headset's";

    // The UI tree shows the menu as the eye sees it: the chapter's world-space title, and its panel as a pointer
    // target in front of the player.
    {
        const engine::UiTreeSnapshot tree = engine::UiTree::Take();
        const engine::UiTreeElement* title = nullptr;
        for (const auto& e : tree.elements)
            if (e.path == "ChapterPanels/Barbershop/Title") title = &e;
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, "BARBERSHOP");
        EXPECT_GT(title->rect.width, 50.0f);
        const auto at = tree.Find("ChapterPanels/Barbershop");
        ASSERT_TRUE(at) << "the panel is a pointer target on the screen";
        EXPECT_NEAR(at->x, tree.screenSize.x / 2, tree.screenSize.x / 4) << "ahead of the player";
        EXPECT_GT(at->y, title->rect.y) << "the panel's centre is below its title";
    }

    // Point at the barbershop's panel and pull the trigger.
    engine::GameObject* panel = engine::GameObject::Find("ChapterPanels/Barbershop");
    ASSERT_NE(panel, nullptr);
    Aim(panel->GetTransform()->Position());
    Right().Set("Trigger", 1.0f);
    harness.Step(2);
    Right().Set("Trigger", 0.0f);
    ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Main"; }, 120)) << "the chapter opens";
    EXPECT_NE(engine::GameObject::Find("HeadsetButtons/Bell"), nullptr) << "the headset variant of the salon";
    EXPECT_EQ(engine::GameObject::Find("PhoneUI"), nullptr) << "without the phone's screens";

    // A customer comes in and sits down without anyone calling them.
    ASSERT_TRUE(harness.StepUntil(
            [] {
                auto* manager = Game::GameManager::Instance();
                return manager && manager->CurrentState() == Game::GameManager::State::Session &&
                       manager->GetSittingCharacter() != nullptr;
            },
            300));
    harness.Step(30);

    // The rig stands at its start spot before the chair, and its right hand takes the scissors from the tray.
    engine::Transform* head = engine::Camera::Main()->GetTransform();
    EXPECT_NEAR(head->Position().x, 0.1f, 0.05f);
    EXPECT_NEAR(head->Position().z, 0.75f, 0.05f);
    EXPECT_NEAR(head->Position().y, HeadsetMode::kHeadHeight, 0.1f) << "standing on the floor";
    engine::GameObject* scissors = engine::GameObject::Find("Scissors");
    ASSERT_NE(scissors, nullptr);
    Aim(scissors->GetTransform()->Position() + Vector3(0, -1, 0));
    Reach(scissors->GetTransform()->Position());
    const auto nearRight = [](std::string_view name) {
        for (const auto& o : engine::UiTree::Take().objects)
            if (o.name == name && o.kind == "grabbable")
                return std::find(o.near.begin(), o.near.end(), "RightHand") != o.near.end();
        return false;
    };
    EXPECT_TRUE(nearRight("Scissors")) << "the tree lists the scissors within the right hand's reach";
    EXPECT_FALSE(nearRight("SprayCan"));
    const auto objects = engine::UiTree::Take().objects;
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](const engine::UiTreeObject& o) {
        return o.path == "HeadsetButtons/Bell" && o.kind == "holdButton";
    })) << "the bell is listed as a hold-to-act button";
    Right().Set("Grip", 1.0f);
    harness.Step(3);
    auto* grabber = engine::GameObject::Find("RightHand")->GetComponent<Voq::Grabber>();
    EXPECT_EQ(grabber->HeldGrabbable.Get(), scissors->GetComponent<Voq::Grabbable>());
}

TEST_F(HeadsetEditionTest, ABarbershopSessionFromTheToolsToTheBellAndTheStarsToTheNextCustomer) {
    OpenTheBarbershop();
    Game::GameManager& manager = *Game::GameManager::Instance();
    Game::Achievements::MapAchievements<Game::Achievement>();
    ASSERT_TRUE(Game::AchievementsHub::IsAchievable(Game::Achievement::ACHIEVEMENT_20));

    // Five of the tray's tools taken and put back unused within five seconds: the rig's usage watcher sees them.
    for (const char* name : {"Scissors", "Trimmer", "SprayCan", "SkinColorGun", "ColorBall"}) {
        engine::GameObject* tool = engine::GameObject::Find(name);
        ASSERT_NE(tool, nullptr) << name;
        const Vector3 at = Take(*tool);
        ASSERT_TRUE(Holds(*tool)) << name;
        PutBack(at);
        EXPECT_FALSE(Holds(*tool)) << name;
    }
    EXPECT_FALSE(Game::AchievementsHub::IsAchievable(Game::Achievement::ACHIEVEMENT_20));

    // The first customer wants a cut all over with the trimmer: switched on with the trigger, its cutting head goes
    // over the whole of the hair, just off the hair's surface, then back on the tray.
    engine::GameObject& trimmer = *engine::GameObject::Find("Trimmer");
    Game::SculptableHair& hair = *manager.CurrentActiveSculptableHair();
    EXPECT_LT(hair.MatchTargetPercentage(), 0.05f) << "nothing is done yet";
    const Vector3 tray = Take(trimmer);
    ASSERT_TRUE(Holds(trimmer));
    Right().Set("Trigger", 1.0f);
    harness.Step(2);
    TrimAllOver(*engine::GameObject::Find("Trimmer/Head"));
    Right().Set("Trigger", 0.0f);
    harness.Step(60);  // the last evaluation comes in
    EXPECT_TRUE(hair.HeightModified()) << "the trimmer cut the hair";
    EXPECT_GT(hair.MatchTargetPercentage(), 0.95f) << "the whole head is trimmed to the brief";
    PutBack(tray);
    EXPECT_FALSE(Holds(trimmer));
    EXPECT_LT(Vector3::Distance(trimmer.GetTransform()->Position(), tray), 0.05f) << "back on the tray";

    // A bare hand held on the bell ends the session; the board shows the stars, and the next customer comes.
    int scored = -1;
    auto subscription = manager.OnSessionScoreReady().SubscribeScoped([&](int stars) { scored = stars; });
    engine::Transform* bell = engine::GameObject::Find("HeadsetButtons/Bell")->GetTransform();
    engine::Transform* fingertip = engine::GameObject::Find("RightHand/Fingertip")->GetTransform();
    const Vector3 hand = RightGrabber()->GetTransform()->Position();
    Reach(bell->Position() + (hand - fingertip->Position()), 2);
    ASSERT_TRUE(harness.StepUntil([&] { return manager.CurrentState() == Game::GameManager::State::Results; }, 90))
            << "the bell rang after its hold";
    ASSERT_GE(scored, 0);
    Reach(bell->Position() + Vector3(0, 0.4f, 0.3f), 2);  // the hand comes away
    auto* stars = engine::GameObject::Find("StarsBoard/Stars")->GetComponent<engine::Text>();
    std::string expected;
    for (int i = 0; i < 3; ++i) expected += i < scored ? "\u2605" : "\u2606";
    EXPECT_EQ(scored, 3) << "a good cut all over";
    EXPECT_EQ(stars->GetText(), expected) << scored << " stars";
    ASSERT_TRUE(harness.StepUntil([&] { return manager.CurrentState() == Game::GameManager::State::Session; }, 400))
            << "the next customer sits down";

    // The next customer, sent off with the bell before any work, earns less.
    ASSERT_TRUE(harness.StepUntil(
            [&] { return manager.CurrentActiveSculptableHair() && manager.CurrentActiveSculptableHair()->IsLoaded(); },
            300));
    harness.Step(30);
    scored = -1;
    Reach(bell->Position() + (RightGrabber()->GetTransform()->Position() - fingertip->Position()), 2);
    ASSERT_TRUE(harness.StepUntil([&] { return manager.CurrentState() == Game::GameManager::State::Results; }, 90));
    EXPECT_GE(scored, 0);
    EXPECT_LT(scored, 3) << "no work is no good cut";
    EXPECT_EQ(stars->GetText().find("\u2605\u2605\u2605"), std::string::npos) << stars->GetText();
}

TEST_F(HeadsetEditionTest, TheCreativeSalonsPickerSeatsTheCustomerWhoseCardThePlayerClicks) {
    Start("Scene_Creative");
    ASSERT_TRUE(harness.StepUntil([] { return engine::GameObject::Find("CharacterSelectionPanel-Mia") != nullptr; }, 600))
            << "the picker's cards stand around the player";
    harness.Step(10);
    Game::GameManager& manager = *Game::GameManager::Instance();
    EXPECT_EQ(manager.CurrentState(), Game::GameManager::State::NewCustomer) << "no customer sits down unpicked";
    harness.Step(75);  // past the time a salon's customer would have sat down
    EXPECT_EQ(manager.GetSittingCharacter(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("StarsBoard/Caption")->GetComponent<engine::Text>()->GetText(),
              "PICK A CUSTOMER");

    Aim(engine::GameObject::Find("CharacterSelectionPanel-Mia")->GetTransform()->Position());
    harness.Step(10);  // pointed at: the card shows the customer live
    Right().Set("Trigger", 1.0f);
    harness.Step(2);
    Right().Set("Trigger", 0.0f);
    ASSERT_TRUE(harness.StepUntil(
            [&] { return manager.CurrentState() == Game::GameManager::State::Session && manager.GetSittingCharacter(); },
            300))
            << "the pick starts the session";
    EXPECT_EQ(manager.GetSittingCharacter()->GetGameObject()->Name().rfind("Mia", 0), 0u)
            << manager.GetSittingCharacter()->GetGameObject()->Name();
    EXPECT_EQ(engine::GameObject::Find("CharacterSelectionPanel-Mia"), nullptr) << "the picker's cards go";
}

TEST_F(HeadsetEditionTest, InTheTattooSalonTheHandTakesTheMachineAndInksThePracticeArm) {
    Start("Scene_Tattoo");
    ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Tattoo" && Space(); }, 600));
    // The station's tools come out with the first customer's session.
    ASSERT_TRUE(harness.StepUntil([] { return engine::GameObject::Find("TattooMachine") != nullptr; }, 300));
    harness.Step(10);
    engine::GameObject* machine = engine::GameObject::Find("TattooMachine");
    engine::GameObject* arm = engine::GameObject::Find("PracticeArm");
    ASSERT_TRUE(machine && arm);
    Aim(machine->GetTransform()->Position() + Vector3(0, -1, 0));
    Take(*machine);
    ASSERT_TRUE(Holds(*machine));

    // The hand turns the machine needle down, then brings it just over the top of the arm and runs it along the
    // arm with the trigger held.
    engine::Transform* body = machine->GetTransform();
    engine::Transform* hand = RightGrabber()->GetTransform();
    const Quaternion down = Quaternion::Euler(90, 0, 0);
    Right().Set("DeviceRotation", Quaternion::Inverse(Space()->Rotation()) * down * Quaternion::Inverse(body->Rotation()) *
                                          hand->Rotation());
    harness.Step(3);
    const engine::Bounds skin = arm->GetComponent<engine::Collider>()->GetBounds();
    auto* ink = arm->GetComponents<engine::PaintableTexture>().at(0);
    const auto inked = [&] {
        int n = 0;
        const auto& px = ink->Current()->CpuPixels();
        for (int i = 0; i < px.PixelCount(); ++i) n += px.Get(i).r > 0.5f;
        return n;
    };
    const int before = inked();
    Right().Set("Trigger", 1.0f);
    for (int step = 0; step < 20; ++step) {
        const Vector3 onSkin = skin.center + Vector3(0, skin.extents.y, 0) +
                               Vector3(0, 0, skin.extents.z * (static_cast<float>(step) / 10.0f - 1.0f) * 0.6f);
        Reach(onSkin + Vector3(0, 0.13f, 0) + (hand->Position() - body->Position()), 1);
    }
    Right().Set("Trigger", 0.0f);
    harness.Step(3);
    EXPECT_GT(inked(), before + 20) << "ink in the arm's tattoo texture along the needle's line";
}

TEST_F(HeadsetEditionTest, TheMenuTurnsStickMovingOnAndThePlayerWalksTurnsAndTeleportsOnTheSalonFloor) {
    Start();
    ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Menu"; }, 600));
    harness.Step(10);
    // The settings board's row turns the stick's smooth movement on (it is off at first).
    auto* row = engine::GameObject::Find("Settings/LocomotionToggleButton");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(engine::GameObject::Find("Settings/LocomotionToggleButton/Off") != nullptr);
    Aim(row->GetTransform()->Position());
    Right().Set("Trigger", 1.0f);
    harness.Step(2);
    Right().Set("Trigger", 0.0f);
    harness.Step(2);
    EXPECT_NE(engine::GameObject::Find("Settings/LocomotionToggleButton/On"), nullptr) << "the row shows ON";
    Aim(engine::GameObject::Find("ChapterPanels/Barbershop")->GetTransform()->Position());
    Right().Set("Trigger", 1.0f);
    harness.Step(2);
    Right().Set("Trigger", 0.0f);
    ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Main"; }, 120));
    harness.Step(60);

    auto* rig = engine::Object::FindObjectOfType<Voq::VoqPlayerController>();
    engine::Transform* head = engine::Camera::Main()->GetTransform();
    const auto& left = mode->Devices()[1];
    auto flat = [](Vector3 v) { return Vector3(v.x, 0, v.z); };

    // Teleport, the salon's way of moving at first: the left hand aims down at the open floor behind the player,
    // the stick pushed ahead and let go.
    left.Set("DeviceRotation", Quaternion::Euler(30, 180, 0));
    harness.Step(2);
    const Vector3 before = head->Position();
    for (float y : {0.8f, 0.3f, 0.25f}) {
        left.Set("Primary2DAxis", engine::Vector2(0, y));
        harness.Step();
    }
    left.Set("Primary2DAxis", engine::Vector2(0, 0));
    harness.Step(45);
    const Vector3 landed = head->Position();
    EXPECT_GT(Vector3::Distance(flat(landed), flat(before)), 0.5f) << "teleported";
    EXPECT_NEAR(landed.y, before.y, 0.05f) << "not through the floor";

    // A click of the left stick switches to smooth movement (the menu turned the stick's movement on): a second
    // of the stick pushed ahead walks.
    left.Set("Primary2DAxisClick", true);
    harness.Step(2);
    left.Set("Primary2DAxisClick", false);
    harness.Step(2);
    const Vector3 start = head->Position();
    left.Set("Primary2DAxis", engine::Vector2(0, 1));
    harness.Step(30);
    left.Set("Primary2DAxis", engine::Vector2(0, 0));
    harness.Step(10);
    const Vector3 walked = head->Position();
    EXPECT_GT(Vector3::Distance(flat(walked), flat(start)), 0.2f) << "walked";
    EXPECT_NEAR(walked.y, start.y, 0.05f) << "on the floor";

    // Turn: the right stick flicked right.
    const float yaw = rig->GetTransform()->EulerAngles().y;
    Right().Set("Primary2DAxis", engine::Vector2(1, 0));
    harness.Step(3);
    Right().Set("Primary2DAxis", engine::Vector2(0, 0));
    harness.Step(60);
    EXPECT_GT(std::abs(std::remainder(rig->GetTransform()->EulerAngles().y - yaw, 360.0f)), 10.0f) << "turned";
    EXPECT_NEAR(head->Position().y, before.y, 0.05f) << "still standing on the floor a while later";
    EXPECT_TRUE(rig->IsGrounded());
}

TEST_F(HeadsetEditionTest, ARecordingTakesTheHeadAndHandsAsTheHeadsetReportedThemAFrameAStep) {
    engine::test::TempDir dir("salon-xr");
    Start();
    ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Menu"; }, 600));
    mode->Record(harness.GetEngine(), dir / "play.xr");
    Right().Set("Grip", 0.75f);
    Right().Set("DevicePosition", Vector3(0.1f, 1.3f, 0.5f));
    harness.Step(20);
    mode.reset();  // the edition goes: the file is written
    std::string error;
    auto recording = XrRecording::Load(dir / "play.xr", error);
    ASSERT_TRUE(recording) << error;
    ASSERT_EQ(recording->Steps().size(), 20u);
    const XrRecording::Step& last = recording->Steps().back();
    ASSERT_TRUE(last.headPosition && last.right);
    EXPECT_LT(Vector3::Distance(*last.headPosition, Vector3(0, HeadsetMode::kHeadHeight, 0)), 1e-4f);
    EXPECT_LT(Vector3::Distance(last.right->position, Vector3(0.1f, 1.3f, 0.5f)), 1e-4f);
    EXPECT_FLOAT_EQ(last.right->grip, 0.75f);
}

TEST_F(HeadsetEditionTest, TheChairsButtonsRaiseAndLowerTheSeatAndItsCustomerUnderABareFingertip) {
    OpenTheBarbershop();
    Game::GameManager& manager = *Game::GameManager::Instance();
    engine::Transform* seat = engine::GameObject::Find("Chair/Seat")->GetTransform();
    engine::Transform* customer = manager.GetSittingCharacter()->GetTransform();
    auto* up = engine::GameObject::Find("ChairControls/UpButton")->GetComponent<Game::ChairButtonController>();
    auto* down = engine::GameObject::Find("ChairControls/DownButton")->GetComponent<Game::ChairButtonController>();
    ASSERT_TRUE(up && down);
    engine::Transform* fingertip = engine::GameObject::Find("RightHand/Fingertip")->GetTransform();
    const auto press = [&](const Game::ChairButtonController& button) {
        const Vector3 hand = RightGrabber()->GetTransform()->Position();
        Reach(button.GetTransform()->Position() + (hand - fingertip->Position()), 2);
    };
    const float low = seat->Position().y;
    const float sitting = customer->Position().y;

    press(*up);
    EXPECT_TRUE(up->IsDown());
    EXPECT_FALSE(down->GetComponent<engine::Collider>()->Enabled()) << "the other button is off while one is held";
    harness.Step(60);  // longer than one movement
    EXPECT_NEAR(seat->Position().y, low + 0.2f, 0.01f) << "held, the up button raises the seat to its top";
    EXPECT_NEAR(customer->Position().y - sitting, seat->Position().y - low, 1e-3f) << "the customer rises with it";

    Reach(up->GetTransform()->Position() + Vector3(0, 0.3f, 0.3f), 2);  // the finger comes away
    EXPECT_FALSE(up->IsDown());
    EXPECT_TRUE(down->GetComponent<engine::Collider>()->Enabled());
    press(*down);
    harness.Step(60);
    EXPECT_NEAR(seat->Position().y, low, 0.01f) << "and the down button lowers it again";
    Reach(down->GetTransform()->Position() + Vector3(0, 0.3f, 0.3f), 2);
}

// The Dread Cabin, opened from its menu card once the stars allow it, played with the dread tools from the shelf:
// a head grown, glued, cut and coloured after the target earns stars at the bell, and the next customer, left as
// she came, none.
TEST_F(HeadsetEditionTest, TheDreadCabinOpensWithEnoughStarsAndItsToolsEarnStarsWhereDoingNothingEarnsNone) {
    Start();
    ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Menu"; }, 600));
    harness.Step(10);
    engine::GameObject* card = engine::GameObject::Find("ChapterPanels/DreadCabin");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(engine::GameObject::Find("ChapterPanels/DreadCabin/LockChain"), nullptr) << "locked at first";
    const auto* needed = engine::GameObject::Find("ChapterPanels/DreadCabin/Stars/Count")->GetComponent<engine::Text>();
    EXPECT_EQ(needed->GetText(), "6") << "the stars still needed";
    auto click = [&] {
        Aim(card->GetTransform()->Position());
        Right().Set("Trigger", 1.0f);
        harness.Step(2);
        Right().Set("Trigger", 0.0f);
    };
    click();
    harness.Step(60);
    EXPECT_EQ(ActiveScene(), "Scene_Menu") << "a locked card opens nothing";
    IO::Loaders::userData->ch1.SetCollectedStars(6);
    click();
    ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_DreadCabin"; }, 120)) << "the chapter opens";

    Game::GameManager& manager = *Game::GameManager::Instance();
    auto seated = [&] {
        return harness.StepUntil(
                [&] {
                    return manager.CurrentState() == Game::GameManager::State::Session &&
                           manager.GetSittingCharacter() != nullptr;
                },
                600);
    };
    ASSERT_TRUE(seated()) << "the dread customer sits down";
    harness.Step(30);
    int scored = -1;
    auto subscription = manager.OnSessionScoreReady().SubscribeScoped([&](int stars) { scored = stars; });
    engine::Transform* bell = engine::GameObject::Find("HeadsetButtons/Bell")->GetTransform();
    engine::Transform* fingertip = engine::GameObject::Find("RightHand/Fingertip")->GetTransform();
    auto ringTheBell = [&] {
        const Vector3 hand = RightGrabber()->GetTransform()->Position();
        Reach(bell->Position() + (hand - fingertip->Position()), 2);
        EXPECT_TRUE(harness.StepUntil([&] { return manager.CurrentState() == Game::GameManager::State::Results; },
                                      120))
                << "the bell rang after its hold";
        Reach(bell->Position() + Vector3(0, 0.4f, 0.3f), 2);  // the hand comes away
    };
    auto* dreads = manager.GetSittingCharacter()->GetGameObject()->GetComponentInChildren<Game::DreadCharacter>(true);
    ASSERT_NE(dreads, nullptr);
    const auto* scenario = Game::GlobalManager::Instance()->CurrentScenario().get();
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->id, "dread_01") << "the chapter's own level";
    const Game::DreadSetData* target = Game::DreadTaskMatchEvaluator::TargetDreads(*scenario);
    ASSERT_TRUE(target && !target->dreadStems.empty());
    const engine::Transform* frame = dreads->GetTransform();
    const Vector3 centre = frame->TransformPoint(Vector3(0, 0.74f, 0));
    // Moves the hand so that a point of the held tool comes to a world point.
    auto bring = [&](engine::Transform& point, Vector3 to, int frames = 2) {
        Reach(to + (RightGrabber()->GetTransform()->Position() - point.Position()), frames);
    };

    // The grower: planted at each target root, pulled out, its tip laid on the hair over the target's tip and let go.
    engine::GameObject& grower = *engine::GameObject::Find("DreadShelf/DreadGrower");
    engine::Transform& nozzle = *engine::GameObject::Find("DreadShelf/DreadGrower/Nozzle")->GetTransform();
    const Vector3 growerHome = Take(grower);
    ASSERT_TRUE(Holds(grower));
    auto& stems = Game::DreadRegistry::Instance()->Stems();
    for (const auto& lock : target->dreadStems) {
        const Vector3 root = frame->TransformPoint(lock.bp0), tip = frame->TransformPoint(lock.bp2);
        const Vector3 normal = (root - centre).Normalized();
        bring(nozzle, root + normal * 0.03f, 3);
        Right().Set("Trigger", 1.0f);
        harness.Step(2);
        for (int i = 1; i <= 20; ++i) bring(nozzle, root + normal * (0.03f + 0.1f * i / 20.0f), 1);
        const Vector3 over = tip + (tip - centre).Normalized() * 0.005f;
        for (int i = 1; i <= 10; ++i) bring(nozzle, Vector3::Lerp(root + normal * 0.13f, over, i / 10.0f), 1);
        harness.Step(2);
        Right().Set("Trigger", 0.0f);
        harness.Step(2);
    }
    ASSERT_EQ(stems.size(), target->dreadStems.size()) << "one lock grown per target lock";
    int glued = 0;
    for (Game::DreadStem* stem : stems) glued += stem->IsTipGlued();
    EXPECT_GE(glued, 3) << "the tips laid on the hair stay there";
    PutBack(growerHome);
    EXPECT_FALSE(Holds(grower));

    // The scissors: one pull of the trigger near the last lock's tip shortens it.
    engine::GameObject& scissors = *engine::GameObject::Find("DreadShelf/DreadScissors");
    const Vector3 scissorsHome = Take(scissors);
    ASSERT_TRUE(Holds(scissors));
    Game::DreadStem* cut = stems.back();
    const float before = cut->GetExpectedLength();
    const auto points = cut->GetLastRenderedBasePoints();
    bring(*scissors.GetTransform(), QuadBezierUtils::EvalBezierPoint(points[0], points[1], points[2], 0.8f), 3);
    Right().Set("Trigger", 1.0f);
    harness.Step(2);
    Right().Set("Trigger", 0.0f);
    harness.Step(2);
    EXPECT_LT(cut->GetExpectedLength(), before) << "cut";
    PutBack(scissorsHome);

    // The spray can, held over each lock with the trigger pulled, colours it in the target's colour.
    engine::GameObject& can = *engine::GameObject::Find("DreadShelf/DreadSprayCan");
    engine::Transform& spray = *engine::GameObject::Find("DreadShelf/DreadSprayCan/Spray")->GetTransform();
    const Vector3 canHome = Take(can);
    ASSERT_TRUE(Holds(can));
    for (Game::DreadStem* stem : std::vector<Game::DreadStem*>(stems.begin(), stems.end())) {
        const auto p = stem->GetLastRenderedBasePoints();
        bring(spray, QuadBezierUtils::EvalBezierPoint(p[0], p[1], p[2], 0.5f), 3);
        Right().Set("Trigger", 1.0f);
        harness.Step(3);
        Right().Set("Trigger", 0.0f);
        harness.Step();
    }
    PutBack(canHome);
    EXPECT_FALSE(Holds(can));

    // No hair grows under the roots: the head's hair-height mask is black there.
    auto* merger = manager.GetSittingCharacter()->HeadHair()->GetGameObject()->GetComponent<Game::DreadMaskTextureMerger>();
    ASSERT_TRUE(merger && merger->CompositeTexture());
    int bare = 0;
    const auto& mask = merger->CompositeTexture()->CpuPixels();
    for (int i = 0; i < mask.PixelCount(); ++i) bare += mask.Get(i).r < 0.5f;
    EXPECT_GT(bare, 0) << "the roots' dots";

    ringTheBell();
    EXPECT_GE(scored, 1) << "the dread comparison against the chapter's target gives stars";
    auto* board = engine::GameObject::Find("StarsBoard/Stars")->GetComponent<engine::Text>();
    std::string expected;
    for (int i = 0; i < 3; ++i) expected += i < scored ? "\u2605" : "\u2606";
    EXPECT_EQ(board->GetText(), expected);

    // The next customer, with nothing done: the bell gives no stars.
    ASSERT_TRUE(seated()) << "the next customer sits down";
    harness.Step(30);
    scored = -1;
    ringTheBell();
    EXPECT_EQ(scored, 0) << "nothing done, no stars";
}

}  // namespace
}  // namespace salon::app
