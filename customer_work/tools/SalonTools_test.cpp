// The salon's tools in the main scene, played headless through the simulated headset rig: each is taken from the
// tray, used on the seated customer and put back.
#include <gtest/gtest.h>

#include <string>

#include "core/analytics/AchievementsHub.h"
#include "core/analytics/UsageAchievements.h"
#include "core/customers/SittingCharacter.h"
#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/SessionFixture.h"
#include "customer_work/fixtures/InfiniteScroller.h"
#include "customer_work/fixtures/SelectShelfButton.h"
#include "customer_work/fixtures/SelectShelvesButtonsController.h"
#include "customer_work/props/CharacterPropSlot.h"
#include "customer_work/props/Prop.h"
#include "customer_work/props/PropComponents.h"
#include "customer_work/props/PropSnapZone.h"
#include "customer_work/rig/Hand.h"
#include "customer_work/rig/Player.h"
#include "customer_work/rig/RigComponents.h"
#include "customer_work/tools/CustomerWorkToolComponents.h"
#include "customer_work/tools/GrabStateChecker.h"
#include "customer_work/tools/GrabbableColorBall.h"
#include "customer_work/tools/GrabbableOutfitBall.h"
#include "customer_work/tools/PaintSpraysController.h"
#include "customer_work/tools/SkinColorBall.h"
#include "customer_work/tools/SkinColorGun.h"
#include "customer_work/tools/SprayPaint.h"
#include "customer_work/tools/SpraySizeChange.h"
#include "engine/content/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/xr/SimulatedXRDevice.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Game::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using State = GrabStateChecker::State;
constexpr auto R = Voq::ControllerHand::Right;

class SalonToolsTest : public SessionFixture {
protected:
    SalonToolsTest() {
        Voq::RegisterVrFrameworkComponents();
        RegisterCustomerWorkPropComponents();
        RegisterCustomerWorkToolComponents();
    }
    ~SalonToolsTest() override {
        if (_right) engine::SimulatedXRDevice::Reset();  // the simulated devices live in the running engine
        Stop();
    }

    /// Seats the first customer and waits for the first evaluations of the starting look.
    SculptableHair& Seat() {
        GameManager& manager = Boot();
        manager.SetupNewGameSession();
        manager.StartGameSession(0.1f);
        StepUntil(
                [&] {
                    return manager.CurrentActiveSculptableHair() && manager.CurrentActiveSculptableHair()->IsLoaded();
                },
                300);
        SculptableHair* hair = manager.CurrentActiveSculptableHair();
        if (!hair) throw std::runtime_error("no seated customer");
        WaitForEvaluations(*hair);
        Step(30);  // the tools come back after the session start and settle
        return *hair;
    }
    void WaitForEvaluations(SculptableHair& hair) {
        StepUntil([&] { return !hair.AnyEvalInProcess(); }, 600);
        Step(50);  // at most one evaluation per 1.5 s: let a pending one run
        StepUntil([&] { return !hair.AnyEvalInProcess(); }, 600);
    }

    /// The simulated rig with a right hand that follows its controller.
    void ConnectHand() {
        auto devices = engine::SimulatedXRDevice::ConnectRig();
        _right = devices[2];
        Voq::InputBridge::Instance();
        auto* o = engine::GameObject::Create("RightHand");
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.05f);
        sphere->SetIsTrigger(true);
        o->AddComponent<Voq::GrabbablesInTriggerImpl>();
        o->AddComponent<Voq::test::FollowController>()->hand = R;
        _grabber = o->AddComponent<Voq::Grabber>();
        _grabber->HandSide = R;
        o->AddComponent<engine::AudioSource>();
    }
    /// The simulated rig with the headset edition's generated player rig, whose right hand takes the tools.
    engine::GameObject& ConnectHeadsetRig() {
        RegisterCustomerWorkRigComponents();
        auto devices = engine::SimulatedXRDevice::ConnectRig();
        devices[0].Set("DevicePosition", Vector3(0, 1.6f, 0));  // a player standing upright
        _right = devices[2];
        Voq::InputBridge::Instance();
        auto templ = engine::Resources::Load<engine::GameObject>("Prefabs/HeadsetRig");
        if (!templ) throw std::runtime_error("no headset rig");
        engine::GameObject* rig = engine::Object::Instantiate(templ.get());
        _space = rig->GetTransform()->Find("CameraRig/TrackingSpace");
        _grabber = _space->Find("RightHand")->GetGameObject()->GetComponent<Voq::Grabber>();
        if (!_grabber) throw std::runtime_error("no right hand");
        return *rig;
    }
    /// Puts the right controller at a world point (a controller reports its pose in the rig's tracking space).
    void Pose(Vector3 at, Quaternion rotation = Quaternion::Identity(), int frames = 2) {
        _right->Set("DevicePosition", _space ? _space->InverseTransformPoint(at) : at);
        _right->Set("DeviceRotation", rotation);
        Step(frames);
    }
    void Grip(bool on) {
        _right->Set("Grip", on ? 1.0f : 0.0f);
        Step(2);
    }
    void Trigger(bool on, int frames = 1) {
        _right->Set("Trigger", on ? 1.0f : 0.0f);
        Step(frames);
    }
    static engine::GameObject& Tool(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        if (!o) throw std::runtime_error("no tool " + name);
        return *o;
    }
    /// Takes the tool from the tray; returns where it lay.
    Vector3 Take(engine::GameObject& tool) {
        const Vector3 start = tool.GetTransform()->Position();
        Pose(start);
        Grip(true);
        return start;
    }
    /// Brings the hand back to where the tool was taken and lets go.
    void PutBack(Vector3 start) {
        Pose(start, Quaternion::Identity(), 4);
        Grip(false);
        Step(10);
    }
    void ExpectBackOnTheTray(engine::GameObject& tool, Vector3 start) {
        EXPECT_FALSE(Held(tool)) << tool.Name();
        EXPECT_LT(Vector3::Distance(tool.GetTransform()->Position(), start), 0.05f) << tool.Name();
        EXPECT_EQ(tool.GetComponent<GrabStateChecker>()->CurrentState(), State::Idle) << tool.Name();
    }
    bool Held(engine::GameObject& tool) const {
        return _grabber->HeldGrabbable.Get() == tool.GetComponent<Voq::Grabbable>();
    }

    static Vector3 HeadCentre() { return GameManager::Instance()->GetSittingCharacter()->HeadHair()->Bounds().center; }

    Voq::Grabber* _grabber = nullptr;
    engine::Transform* _space = nullptr;  // the headset rig's tracking space, when the test uses that rig
    std::optional<engine::SimulatedXRDevice> _right;
};

TEST_F(SalonToolsTest, EachToolIsTakenFromTheTrayUsedOnTheSeatedCustomerAndPutBack) {
    SculptableHair& hair = Seat();
    ConnectHand();
    Step(5);
    const Vector3 head = HeadCentre();
    const Vector3 top = head + Vector3(0, hair.Bounds().extents.y, 0);
    const float heightBefore = hair.HeightTextureMatchTargetPercentage();
    const float colourBefore = hair.ColorTextureMatchTargetPercentage();

    {  // Scissors: snips along the crown cut the hair height.
        engine::GameObject& scissors = Tool("Scissors");
        ASSERT_TRUE(scissors.GetComponent<Voq::Grabbable>()->Enabled()) << "the session unlocked the tools";
        const Vector3 start = Take(scissors);
        ASSERT_TRUE(Held(scissors));
        EXPECT_EQ(scissors.GetComponent<GrabStateChecker>()->CurrentState(), State::Grabbed);
        for (int i = 0; i < 8; ++i) {
            Pose(top + Vector3(-0.06f + 0.015f * i, -0.01f, 0.02f));
            Trigger(true, 2);
            EXPECT_TRUE(scissors.GetComponent<engine::Animator>()->GetBool("closeScissors"));
            Trigger(false, 3);
        }
        EXPECT_TRUE(hair.HeightModified()) << "the snips painted the height";
        PutBack(start);
        ExpectBackOnTheTray(scissors, start);
    }
    {  // Trimmer: held on while moving over the side of the head.
        engine::GameObject& trimmer = Tool("Trimmer");
        const Vector3 start = Take(trimmer);
        ASSERT_TRUE(Held(trimmer));
        Pose(head + Vector3(0.1f, 0.02f, 0));
        Trigger(true);
        EXPECT_TRUE(trimmer.GetComponent<engine::Animator>()->GetBool("Working"));
        for (int i = 0; i < 10; ++i) Pose(head + Vector3(0.1f, 0.02f + 0.005f * i, -0.02f + 0.004f * i), {}, 1);
        Trigger(false);
        EXPECT_FALSE(trimmer.GetComponent<engine::Animator>()->GetBool("Working"));
        PutBack(start);
        ExpectBackOnTheTray(trimmer, start);
    }
    {  // Spray can: a red cloud over the hair for a second.
        engine::GameObject& can = Tool("SprayCan");
        const Vector3 start = Take(can);
        ASSERT_TRUE(Held(can));
        const Quaternion facingHead = Quaternion::Euler(0, 180, 0);
        Pose(head + Vector3(0, -0.17f, 0.3f), facingHead);  // the nozzle at the height of the hair
        Trigger(true, 30);
        EXPECT_EQ(PaintSpraysController::Instance()->ActiveSprays().size(), 1u);
        engine::Transform* cap = can.GetTransform()->Find("Cap");
        ASSERT_TRUE(cap);
        EXPECT_NEAR(cap->LocalEulerAngles().x, 20.0f, 0.5f) << "the held trigger presses the nozzle cap down";
        // The print's size follows the distance to the hair: closer in, a smaller brush.
        auto* size = Tool("Nozzle").GetComponent<SpraySizeChange>();
        ASSERT_TRUE(size);
        const float farRadius = size->LastRadius();
        Pose(head + Vector3(0, -0.17f, 0.22f), facingHead, 10);
        EXPECT_GT(farRadius, size->LastRadius() + 0.005f);
        EXPECT_GT(size->LastRadius(), 0.01f);
        EXPECT_LT(farRadius, 0.06f);
        Trigger(false, 2);
        EXPECT_TRUE(PaintSpraysController::Instance()->ActiveSprays().empty());
        EXPECT_TRUE(hair.ColorModified()) << "the spray painted the hair colour";
        PutBack(start);
        ExpectBackOnTheTray(can, start);
        EXPECT_GT(std::abs(Quaternion::Dot(cap->LocalRotation(), Quaternion::Identity())), 1.0f - 1e-6f);
    }
    WaitForEvaluations(hair);
    EXPECT_NE(hair.HeightTextureMatchTargetPercentage(), heightBefore) << "the cut moved the height match";
    if (hair.IsEvaluatingColor()) {  // a look that asks for a colour
        EXPECT_NE(hair.ColorTextureMatchTargetPercentage(), colourBefore) << "the spray moved the colour match";
    }

    SittingCharacter& customer = *GameManager::Instance()->GetSittingCharacter();
    {  // Skin-colour gun: one shot at the face recolours the skin.
        engine::GameObject& gun = Tool("SkinColorGun");
        const engine::Color skinBefore = customer.SkinColor();
        const Vector3 start = Take(gun);
        ASSERT_TRUE(Held(gun));
        const engine::Color32 shot = gun.GetComponent<SkinColorGun>()->CurrentColor();
        Pose(head + Vector3(0, -0.08f, 0.45f), Quaternion::Euler(0, 180, 0));
        Trigger(true, 2);
        Trigger(false, 30);
        EXPECT_NE(customer.SkinColor(), skinBefore);
        EXPECT_EQ(engine::Color32(customer.SkinColor()), shot);
        PutBack(start);
        ExpectBackOnTheTray(gun, start);
    }
    {  // Colour ball: let go against the customer, it recolours them and returns to the tray by itself.
        engine::GameObject& ball = Tool("ColorBall");
        EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_7));
        const Vector3 start = Take(ball);
        ASSERT_TRUE(Held(ball));
        Pose(head + Vector3(0, -0.02f, 0.1f), {}, 4);  // against the face
        Grip(false);
        Step(20);
        EXPECT_EQ(engine::Color32(customer.SkinColor()),
                  engine::Color32(ball.GetComponent<GrabbableColorBall>()->Color()));
        for (auto a : {Achievement::ACHIEVEMENT_14, Achievement::ACHIEVEMENT_15})
            EXPECT_TRUE(AchievementsHub::IsAchievable(a)) << "the colour achievements want Lui or Gloria";
        Step(10);
        ExpectBackOnTheTray(ball, start);
    }
    {  // Outfit ball: the customer's body takes the ball's outfit.
        engine::GameObject& ball = Tool("OutfitBall");
        const Vector3 start = Take(ball);
        ASSERT_TRUE(Held(ball));
        Pose(head + Vector3(0, -0.02f, 0.1f), {}, 4);
        Grip(false);
        Step(20);
        EXPECT_EQ(customer.BodyMaterialName(), ball.GetComponent<GrabbableOutfitBall>()->BodyMaterial());
        EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_7)) << "an outfit ball hit a customer";
        Step(10);
        ExpectBackOnTheTray(ball, start);
    }
    {  // Shelf buttons: one per shelf beside the column; a UI pointer's press on one brings its shelf to the centre.
        auto* shelves = engine::GameObject::Find("ToolShelves")->GetComponent<InfiniteScroller>();
        auto* buttons = shelves->GetGameObject()->GetComponentInChildren<SelectShelvesButtonsController>();
        ASSERT_NE(buttons, nullptr);
        ASSERT_EQ(buttons->Buttons().size(), shelves->Shelves().size());
        const int target = shelves->CurrentIndex() == 0 ? 1 : 0;
        auto* pointer =
                buttons->Buttons()[static_cast<std::size_t>(target)]->GetComponentInChildren<Voq::PointerEvents>();
        ASSERT_NE(pointer, nullptr);
        engine::PointerEventData data;
        pointer->OnPointerDownEvent.Invoke(&data);
        EXPECT_EQ(shelves->CurrentIndex(), target);
        EXPECT_TRUE(buttons->Buttons()[static_cast<std::size_t>(target)]->IsSelected());
        Step(30);  // the slide
    }
    {  // Props: the seated customer's slots hold hidden copies of their group; glasses from a stand put on the face
        // stay in the customer's glasses slot.
        auto& slots = *engine::GameObject::Find(customer.GetGameObject()->Name() + "/PropSlots");
        auto* glasses = slots.GetTransform()->Find("GlassesSlot")->GetGameObject()->GetComponent<CharacterPropSlot>();
        ASSERT_NE(glasses, nullptr);
        EXPECT_TRUE(glasses->Initialized());
        EXPECT_EQ(glasses->Group(), 1) << "the seated customer's prop group";
        ASSERT_EQ(glasses->Props().size(), 4u);
        for (const auto& copy : glasses->Props()) {
            EXPECT_FALSE(copy->GetGameObject()->ActiveSelf()) << copy->GetGameObject()->Name();
            EXPECT_EQ(copy->GetGameObject()->Name().rfind(customer.GetGameObject()->Name() + "-Glasses_", 0), 0u);
        }
        engine::GameObject& stand = Tool("Stand-Glasses_1");
        const Vector3 start = Take(stand);
        ASSERT_TRUE(Held(stand));
        Pose(glasses->GetTransform()->Position(), {}, 4);
        Grip(false);
        Step(5);
        EXPECT_EQ(glasses->SnapZone()->HeldItem.Get(), stand.GetComponent<Voq::Grabbable>())
                << "the customer's zone took the glasses";
        EXPECT_EQ(glasses->ActiveProps(), PropID::Glasses_1);
        Pose(start);
    }
}

TEST_F(SalonToolsTest, TheGeneratedHeadsetRigsHandsTakeTheToolsAndItsUsageWatcherCounts) {
    Seat();
    engine::GameObject& rig = ConnectHeadsetRig();
    Step(5);
    auto* player = rig.GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Hands()[1]->grabber.Get(), _grabber);
    auto* usage = rig.GetComponentInChildren<UsageAchievements>();
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(usage->handR.Get(), _grabber);
    ASSERT_NE(usage->handL.Get(), nullptr);
    ASSERT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_20));

    // Five of the tray's tools taken and put back unused, within five seconds.
    for (const char* name : {"Scissors", "Trimmer", "SprayCan", "SkinColorGun", "ColorBall"}) {
        engine::GameObject& tool = Tool(name);
        const Vector3 start = Take(tool);
        ASSERT_TRUE(Held(tool)) << name;
        PutBack(start);
        EXPECT_FALSE(Held(tool)) << name;
    }
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_20)) << "the rig's watcher saw the releases";
}

}  // namespace
}  // namespace Game::test
