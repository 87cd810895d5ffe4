// The tattoo salon's finger controls (knob, buttons), the stencil selector panel and the stencil printer, and
// the printed sticker stuck onto the skin by the hand of the simulated headset rig.
#include <gtest/gtest.h>

#include <cmath>

#include "customer_work/rig/Finger.h"
#include "core/session/BatchSpriteRenderer.h"
#include "core/session/BatchSpriteRenderersController.h"
#include "customer_work/tattoo/AnalogueRegulator.h"
#include "customer_work/tattoo/BatchTattooButtonsController.h"
#include "customer_work/tattoo/BatchTattooStencilsPanelController.h"
#include "customer_work/tattoo/StencilPrinter.h"
#include "customer_work/tattoo/StencilPrinterSizeRegulator.h"
#include "customer_work/tattoo/StencilsSelector.h"
#include "customer_work/tattoo/TattooStencilSticker.h"
#include "customer_work/tattoo/TattooTestScene.h"
#include "engine/content/ContentLoader.h"
#include "engine/math/Mathf.h"
#include "engine/world/WorldComponents.h"
#include "engine/physics/SphereCollider.h"

namespace Game::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
constexpr auto R = Voq::ControllerHand::Right;

// Builds fingers and designs by hand for the suites below. The tests pass these colliders straight
// to the trigger handlers, so nothing has to overlap in the physics world for a press or a turn to
// count.
class TattooFixturesTest : public TattooSceneFixture {
protected:
    /// A fingertip collider of a finger kind, with its tip marker.
    engine::Collider* MakeFinger(Finger::Type type, const char* name = "Finger") {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Finger>()->fingerType = type;
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.005f);
        sphere->SetIsTrigger(true);
        // The tip is a child with its own position. PutTip moves this marker and leaves the sphere
        // where it was, and the knob still turns, because it follows the marker.
        GameObject::Create("Tip", o->GetTransform())->AddComponent<FingerEnd>();
        return sphere;
    }
    static void PutTip(engine::Collider* finger, Vector3 at) {
        finger->GetComponentInChildren<FingerEnd>()->GetTransform()->SetPosition(at);
    }
    // A design with a name and no picture: enough to tell selections apart, while the panel has
    // nothing to batch until a test adds a sprite.
    static std::shared_ptr<TattooStencilPreset> Design(const char* name) {
        auto preset = std::make_shared<TattooStencilPreset>();
        preset->SetName(name);
        return preset;
    }
};

// ---------------------------------------------------------------------------------------------------------------
// Knob and buttons.

struct KnobCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold just
    // letters, digits and underscores, as gtest requires.
    const char* name;
    bool indexFinger;
    std::vector<float> tipAngles;  ///< degrees about the knob's axis, one per frame; NaN puts the tip on the axis
    // For a controlling finger this holds one value fewer than tipAngles, because the first frame
    // after entry reports nothing and serves as the start for the next one.
    std::vector<float> reported;   ///< onRotation values (sensitivity 2)
};

class KnobTest : public TattooFixturesTest, public ::testing::WithParamInterface<KnobCase> {};

// Raises the entry, moves the tip once per frame and then raises the exit, recording what the knob
// reports. A report is the signed change of angle since the previous frame times the sensitivity,
// not the angle itself.
TEST_P(KnobTest, TheControllingIndexFingerTurnsTheKnobBySignedAnglesTimesTheSensitivity) {
    const KnobCase& c = GetParam();
    engine::Collider* finger = MakeFinger(c.indexFinger ? Finger::Type::Index : Finger::Type::Middle);
    GameObject* knobObject = GameObject::Create("Knob");
    auto* notifier = knobObject->AddComponent<ColliderActionNotifier>();
    auto* knob = knobObject->AddComponent<AnalogueRegulator>();
    knob->cylinderColliderActionNotifier = notifier;
    knob->cylinderCenter = knobObject->GetTransform();  // axis: world x
    knob->cylinderViewRoot = GameObject::Create("View", knobObject->GetTransform())->GetTransform();
    knob->sensitivity = 2;
    int starts = 0, stops = 0;
    std::vector<float> reported;
    knob->OnRotationStart().AddListener([&] { ++starts; });
    knob->OnRotationStop().AddListener([&] { ++stops; });
    knob->OnRotation().AddListener([&](float v) { reported.push_back(v); });
    // Lets the components start before the entry is raised by hand, so the knob is already
    // listening to its notifier.
    Frames(1);

    notifier->OnTriggerEnter(*finger);
    for (float a : c.tipAngles) {
        const float r = engine::Mathf::Deg2Rad * a;
        // The tip runs on a circle of radius 0.02 in the y-z plane, square to the knob's x axis;
        // at 30 degrees it is at y = 0.0173, z = 0.01. With y and z both 0 the tip has no
        // direction around the axis, and the x offset of 0.01 does not give it one.
        PutTip(finger, std::isnan(a) ? Vector3(0.01f, 0, 0) : Vector3(0.01f, 0.02f * std::cos(r), 0.02f * std::sin(r)));
        Frames(1);
    }
    // The exit ends the control and raises the stop. A middle finger never took control, so for it
    // neither the start nor the stop may be raised.
    notifier->OnTriggerExit(*finger);
    EXPECT_EQ(starts, c.indexFinger ? 1 : 0);
    EXPECT_EQ(stops, c.indexFinger ? 1 : 0);
    // Must hold before the loop, which indexes the expected values by the number reported.
    ASSERT_EQ(reported.size(), c.reported.size());
    for (std::size_t i = 0; i < reported.size(); ++i) EXPECT_NEAR(reported[i], c.reported[i], 0.05f) << i;
}

// Has to be tested with std::isnan, since NaN does not compare equal even to itself.
const float OnAxis = std::nanf("");
// With sensitivity 2, the angles 0, 30, 60, 30 change by 30, 30 and -30 and so report 60, 60 and
// -60. With the tip first on the axis, the step to 45 has no earlier angle to start from and
// reports 0; the step from 45 to 90 then reports 90.
INSTANTIATE_TEST_SUITE_P(Turns, KnobTest,
                         ::testing::Values(KnobCase{"StillFingerReportsZeros", true, {10, 10, 10}, {0, 0}},
                                           KnobCase{"TurnAndTurnBack", true, {0, 30, 60, 30}, {60, 60, -60}},
                                           KnobCase{"TipOnTheAxisGivesZero", true, {OnAxis, 45, 90}, {0, 90}},
                                           KnobCase{"OtherFingersDoNotTurnIt", false, {0, 30, 60}, {}}),
                         [](const ::testing::TestParamInfo<KnobCase>& p) { return std::string(p.param.name); });

// Runs knob, size regulator and printer together: the knob's reports are added to the print size,
// which is held at its lower limit, and the size in turn scales the hole's holder. A second index
// finger checks that control stays with the first one to enter.
TEST_F(TattooFixturesTest, TheKnobSizesThePrintWithinItsRangeAndOnlyItsControllingFingerReleasesIt) {
    engine::Collider* index = MakeFinger(Finger::Type::Index, "Index");
    engine::Collider* other = MakeFinger(Finger::Type::Index, "OtherIndex");
    GameObject* o = GameObject::Create("Printer");
    auto* printer = o->AddComponent<StencilPrinter>();
    printer->printHoleHolder = GameObject::Create("Hole", o->GetTransform())->GetTransform();
    auto* left = GameObject::Create("L", printer->printHoleHolder.Get())->GetTransform();
    auto* right = GameObject::Create("R", printer->printHoleHolder.Get())->GetTransform();
    // The points are 0.2 apart at scale 1. The holder is scaled by the print size, so the default
    // 0.75 gives the measured width of 0.2 * 0.75 = 0.15.
    left->SetLocalPosition(Vector3(-0.1f, 0, 0));
    right->SetLocalPosition(Vector3(0.1f, 0, 0));
    printer->printHoleLeftPoint = left;
    printer->printHoleRightPoint = right;
    auto* notifier = o->AddComponent<ColliderActionNotifier>();
    auto* knob = o->AddComponent<AnalogueRegulator>();
    knob->cylinderColliderActionNotifier = notifier;
    knob->cylinderCenter = o->GetTransform();
    // One degree changes the size by 0.01, so ten degrees give a tenth of the full size.
    knob->sensitivity = 0.01f;
    auto* regulator = o->AddComponent<StencilPrinterSizeRegulator>();
    regulator->analogueRegulator = knob;
    regulator->printer = printer;
    Frames(1);
    EXPECT_FLOAT_EQ(printer->PrintSize(), 0.75f) << "the default size";
    EXPECT_NEAR(printer->PrintSizeInMeters(), 0.15f, 1e-4f) << "the slot's measured width";

    notifier->OnTriggerEnter(*index);
    notifier->OnTriggerEnter(*other);  // ignored: the knob is taken
    // The first position sets the starting angle. The two steps of -10 degrees that follow take
    // 0.1 each, so the size goes from 0.75 to 0.65 and then 0.55.
    for (float a : {0.0f, -10.0f, -20.0f}) {
        PutTip(index,
               Vector3(0, 0.02f * std::cos(engine::Mathf::Deg2Rad * a), 0.02f * std::sin(engine::Mathf::Deg2Rad * a)));
        Frames(1);
    }
    EXPECT_NEAR(printer->PrintSize(), 0.55f, 0.01f) << "turning back makes it smaller";
    // The step from -20 to -60 alone would give 0.55 - 0.4 = 0.15, already under the limit, and
    // the next two push further down. Steps of 40 degrees stay well below 180, past which a signed
    // angle would change its sign.
    for (float a : {-60.0f, -100.0f, -140.0f}) {
        PutTip(index,
               Vector3(0, 0.02f * std::cos(engine::Mathf::Deg2Rad * a), 0.02f * std::sin(engine::Mathf::Deg2Rad * a)));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(printer->PrintSize(), 0.2f) << "never below the smallest size";
    EXPECT_NEAR(printer->printHoleHolder->LocalScale().x, 0.2f, 1e-6f);
    // The finger that was turned away at entry leaves first. If any exit released the knob, the
    // controlling finger would lose it here while still inside.
    notifier->OnTriggerExit(*other);
    EXPECT_TRUE(knob->IsUnderControl()) << "only the controlling finger releases it";
    notifier->OnTriggerExit(*index);
    EXPECT_FALSE(knob->IsUnderControl());
}

// Plays one script on a single button: list and CanPress carry over from step to step, so the
// order of the steps matters and a step with an empty setUp tests the state left by the one
// before.
TEST_F(TattooFixturesTest, AFingerButtonFiresOnlyForItsCollidersWhileItCanPress) {
    engine::Collider* index = MakeFinger(Finger::Type::Index);
    engine::Collider* later = MakeFinger(Finger::Type::Index, "Later");
    auto* button = GameObject::Create("Button")->AddComponent<ColliderButton>();
    int pressed = 0;
    button->onPressed.AddListener([&] { ++pressed; });
    struct Step {
        const char* what;
        std::function<void()> setUp;
        engine::Collider* enters;
        // The running total of presses, not the number raised by this step; a value equal to the
        // previous one means that the entry was ignored.
        int pressedAfter;
    };
    const std::vector<Step> steps = {
            {"an empty list never fires", [] {}, index, 0},
            {"a listed collider fires", [&] { button->SetActivateWithColliders({index}); }, index, 1},
            {"an unlisted one does not", [] {}, later, 1},
            {"nothing while it cannot press", [&] { button->CanPress = false; }, index, 1},
            {"a collider added later fires on its next entry",
             [&] {
                 button->CanPress = true;
                 button->SetActivateWithColliders({index, later});
             },
             later, 2},
    };
    for (const Step& s : steps) {
        s.setUp();
        button->OnTriggerEnter(*s.enters);
        EXPECT_EQ(pressed, s.pressedAfter) << s.what;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The stencil selector panel.

class StencilSelectorTest : public TattooFixturesTest {
protected:
    // Builds a selector with two tabs and two slots. Group A has three designs and group B one, so
    // the tabs cover both a group too large for the panel and one that leaves a slot empty. The
    // listeners are added before the first frame, so a selection raised at start would be recorded
    // too.
    StencilSelectorTest() {
        finger = MakeFinger(Finger::Type::Index);
        groupA = std::make_shared<TattooStencilsGroupPreset>();
        groupA->stencils = {Design("Rose"), Design("Anchor"), Design("Skull")};
        groupB = std::make_shared<TattooStencilsGroupPreset>();
        groupB->stencils = {Design("Heart")};
        GameObject* root = GameObject::Create("Selector");
        selector = root->AddComponent<StencilsSelector>();
        // The order of the tabs in groupButtons is their index: 0 shows group A and 1 shows group
        // B.
        for (auto& group : {groupA, groupB}) {
            GameObject* t = GameObject::Create("Tab", root->GetTransform());
            auto* tab = t->AddComponent<StencilsGroupButton>();
            tab->stencilsGroupPreset = group;
            tab->colliderButton = t->AddComponent<ColliderButton>();
            tab->view = GameObject::Create("View", t->GetTransform())->GetTransform();
            selector->groupButtons.emplace_back(tab);
        }
        panel = GameObject::Create("Panel", root->GetTransform())->AddComponent<StencilsPanel>();
        for (int i = 0; i < 2; ++i) {
            GameObject* s = GameObject::Create("Slot", panel->GetTransform());
            auto* slot = s->AddComponent<StencilSlot>();
            slot->colliderButton = s->AddComponent<ColliderButton>();
            slot->stencilImageRenderer = s->AddComponent<engine::SpriteRenderer>();
            slot->outline = GameObject::Create("Outline", s->GetTransform());
            panel->slots.emplace_back(slot);
        }
        selector->stencilsPanel = panel;
        // A null preset is recorded as "none", so an empty selection would show up in the list
        // instead of crashing the test.
        selector->OnStencilPresetSelected().AddListener(
                [this](std::shared_ptr<TattooStencilPreset> p) { selected.push_back(p ? p->Name() : "none"); });
        selector->OnStencilsGroupSelected().AddListener([this](StencilsGroupButton*) { ++groupPresses; });
        Frames(1);
    }
    // Raises just the entry, with no exit afterwards; pressing the same tab twice still counts as
    // two presses.
    void PressSlot(int i) { Slot(i)->colliderButton->OnTriggerEnter(*finger); }
    void PressTab(int i) {
        selector->groupButtons[static_cast<std::size_t>(i)]->colliderButton->OnTriggerEnter(*finger);
    }
    StencilSlot* Slot(int i) const { return panel->slots[static_cast<std::size_t>(i)].Get(); }

    engine::Collider* finger = nullptr;
    std::shared_ptr<TattooStencilsGroupPreset> groupA, groupB;
    StencilsSelector* selector = nullptr;
    StencilsPanel* panel = nullptr;
    std::vector<std::string> selected;
    int groupPresses = 0;
};

TEST_F(StencilSelectorTest, TabsShowTheirGroupAndAPressedSlotSelectsItsDesign) {
    EXPECT_EQ(selector->SelectedTabIndex(), 0) << "the first group at start";
    EXPECT_EQ(Slot(0)->StencilPreset(), groupA->stencils[0]);
    EXPECT_EQ(Slot(1)->StencilPreset(), groupA->stencils[1]) << "more designs than slots: the first ones";
    PressSlot(1);
    // Exactly one entry also proves that showing the first group at start raised no selection of
    // its own.
    EXPECT_EQ(selected, std::vector<std::string>{"Anchor"});
    EXPECT_TRUE(Slot(1)->outline->ActiveSelf()) << "the outline flashes";
    Frames(40);
    EXPECT_FALSE(Slot(1)->outline->ActiveSelf());

    PressTab(1);
    EXPECT_EQ(groupPresses, 1);
    EXPECT_FALSE(selector->IsPanelSettled()) << "the slots are changing";
    // The wait has to outlast both phases, 0.1 + 0.25 = 0.35 s, because the slots' scale and the
    // settled flag are checked at their final values.
    Frames(40);  // hide 0.1 s, then show 0.25 s
    EXPECT_TRUE(selector->IsPanelSettled());
    EXPECT_EQ(Slot(0)->StencilPreset(), groupB->stencils[0]);
    EXPECT_NEAR(Slot(0)->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(Slot(1)->IsInitialized()) << "a group with fewer designs disables the rest";
    PressSlot(1);
    EXPECT_EQ(selected.size(), 1u) << "a disabled slot raises nothing";

    // Checked without running a frame: had the panel begun to change again, it would be unsettled
    // at this point, as it was right after the first press.
    PressTab(1);
    EXPECT_EQ(groupPresses, 2) << "the selected tab still reports its press";
    EXPECT_TRUE(selector->IsPanelSettled()) << "but the panel replays nothing";

    // A sphere collider without a Finger component: the button must turn it away by what it is,
    // not by its shape. Slot 0 is used because it holds a design, so an accepted press would be
    // seen.
    auto* glove = GameObject::Create("Glove")->AddComponent<engine::SphereCollider>();
    Slot(0)->colliderButton->OnTriggerEnter(*glove);
    EXPECT_EQ(selected.size(), 1u) << "only index fingertips press";
    PressSlot(0);
    EXPECT_EQ(selected.back(), "Heart");
}

// Follows the panel's batch through three states: empty at start, unchanged while slots are
// moving, and rebuilt after each change of group. A material on the controller is the sign that
// something was batched.
TEST_F(StencilSelectorTest, ThePanelIsBatchedAtStartAndAgainOnlyOnceANewGroupHasSettled) {
    ASSERT_TRUE(selector->ButtonsBatch());
    EXPECT_FALSE(selector->ButtonsBatch()->Controller().CommonMaterial()) << "tabs without icons: nothing to batch";
    ASSERT_TRUE(selector->PanelBatch());
    EXPECT_FALSE(selector->PanelBatch()->Controller().CommonMaterial()) << "designs without pictures: none either";

    // Designs with pictures: the next group shown is batched once its slots are in place.
    auto picture = [](float red) {
        auto t = std::make_shared<engine::Texture2D>(8, 8);
        t->SetPixels(std::vector<engine::Color>(64, engine::Color(red, 0, 0, 1)));
        return t;
    };
    // The pictures arrive after the first batch was made, and setting them does not rebuild it;
    // the tab press below does, once the panel has settled.
    for (auto& design : groupA->stencils) design->tattooSprite = picture(1.0f);
    for (auto& design : groupB->stencils) design->tattooSprite = picture(0.5f);
    PressTab(1);
    // Two frames are too few for the slots to finish hiding and showing, so a batch made now would
    // catch them in the middle of the change.
    Frames(2);
    EXPECT_FALSE(selector->PanelBatch()->Controller().CommonMaterial()) << "still changing";
    Frames(40);
    const auto& batch = selector->PanelBatch()->Controller();
    ASSERT_TRUE(batch.CommonMaterial());
    EXPECT_EQ(batch.CommonMaterial()->Name(), "CustomBatchMat TattooStencilsPanel (Instance)");
    EXPECT_EQ(batch.CommonMaterial()->RenderQueue(), 3001);
    auto* image = Slot(0)->IconRenderer()->GetGameObject()->GetComponent<BatchSpriteRenderer>();
    ASSERT_TRUE(image && image->BatchRenderer());
    // The slot's own renderer has to be off, or the picture would be drawn twice, once by the
    // sprite and once by the batch.
    EXPECT_FALSE(Slot(0)->IconRenderer()->Enabled()) << "the batch draws in its place";
    EXPECT_TRUE(Logs().Contains(engine::LogType::Warning, "Creating custom atlas texture"));
    // The first atlas is copied out for comparison, while batch stays a reference to the live
    // controller, so after the next tab press it gives the new list of textures.
    const auto atlas = batch.TemporaryTextures().at(0);
    PressTab(0);
    Frames(40);
    EXPECT_NE(batch.TemporaryTextures().at(0), atlas) << "another first design: a new atlas";
}

// ---------------------------------------------------------------------------------------------------------------
// Printing and sticking a stencil.

class StencilPrintTest : public TattooFixturesTest {
protected:
    // The content registry must be filled before a print is made, since the printer copies its
    // template through it. The last frame lets the printer start before a test calls Print.
    StencilPrintTest() {
        engine::RegisterWorldComponents();  // prints are copies made through the content registry
        engine::ContentLoader::Install();
        ConnectRig();
        MakeSkin(3);
        MakeHand(R, Vector3(0.4f, 0.3f, -0.5f));
        printer = MakePrinter();
        // The event is static and shared by all stickers, so one subscription hears the copies the
        // printer makes later.
        TattooStencilSticker::OnPresetApplied().Subscribe(
                [this](const std::shared_ptr<TattooStencilPreset>& p) { applied.push_back(p->Name()); });
        Frames(1);
    }
    // The subscription captures this fixture. Left in place, it would be called on a destroyed
    // object by the next sticker applied in the same process.
    ~StencilPrintTest() override { TattooStencilSticker::OnPresetApplied().Clear(); }

    /// The sticker template: a paper of 10 cm whose ray reaches 10 cm from its back (+z) or its front (-z).
    GameObject* MakeStickerTemplate() {
        engine::ConstructionScope scope;
        GameObject* o = GameObject::Create("Stencil");
        // The template stays inactive and serves just as the source for copies; the tests work on
        // the prints.
        o->SetActive(false);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(0.1f, 0.1f, 0.01f));
        auto* body = o->AddComponent<engine::Rigidbody>();
        // Without gravity the paper keeps its place while it slides out. FadeOutAndDestroy
        // switches gravity on when the sticker is dropped.
        body->SetUseGravity(false);
        auto* grab = o->AddComponent<Voq::Grabbable>();
        grab->GrabPhysics = Voq::GrabPhysics::Kinematic;
        auto* events = o->AddComponent<Voq::GrabbableSceneEvents>();
        auto* hit = o->AddComponent<PaintHitTattooStencil>();
        auto child = [&](const char* name, Vector3 at) {
            auto* t = GameObject::Create(name, o->GetTransform())->GetTransform();
            t->SetLocalPosition(at);
            return t;
        };
        hit->hitFrom = child("From", Vector3::Zero());
        hit->hitTo = child("To", Vector3(0, 0, 0.1f));
        hit->hitToReversed = child("Reversed", Vector3(0, 0, -0.1f));
        hit->layers = 1 << kSkinLayer;
        // Gives one decal to each of the three brushes: group 0 to the stencil view, 1 to the ink
        // mask and 2 to the ink without opacity. The chained conditional yields the field itself,
        // so the decal is assigned to the chosen one. The tests count texels by the same group
        // numbers.
        for (int g = 0; g < 3; ++g) {
            auto* decal = GameObject::Create("Decal", o->GetTransform())->AddComponent<engine::PaintDecal>();
            decal->SetGroup(g);
            decal->SetColor(Color(0, 0, 0, 1));
            (g == 0   ? hit->paintStencilViewBrush
             : g == 1 ? hit->paintInkMaskBrush
                      : hit->paintInkWithoutOpacityBrush) = decal;
        }
        // No animator is wired, so PlacePaper and FadeOutAndDestroy destroy the sticker without an
        // animation. The other optional parts, such as the base views and the frame collider, stay
        // unset too, and the sticker skips them.
        auto* sticker = o->AddComponent<TattooStencilSticker>();
        sticker->grabbable = grab;
        sticker->rootCollider = box;
        sticker->body = body;
        sticker->grabbableSceneEvents = events;
        sticker->hitTattooStencil = hit;
        sticker->stencilIconView = GameObject::Create("Icon", o->GetTransform());
        sticker->view = child("View", Vector3::Zero());
        sticker->topCenterPoint = child("Top", Vector3(0, 0.05f, 0));
        sticker->bottomCenterPoint = child("Bottom", Vector3(0, -0.05f, 0));
        return o;
    }
    StencilPrinter* MakePrinter() {
        GameObject* o = GameObject::Create("Printer");
        o->GetTransform()->SetPosition(Vector3(0.3f, 0.4f, -0.3f));
        auto* p = o->AddComponent<StencilPrinter>();
        p->stencilPrefab = MakeStickerTemplate();
        p->stencilContainer = GameObject::Create("Container", o->GetTransform())->GetTransform();
        p->printStencilAnchor = GameObject::Create("Anchor", o->GetTransform())->GetTransform();
        // Out of the slot towards -z, so the printed side (+z) faces the skin.
        p->printStencilAnchor->SetRotation(engine::Quaternion::Euler(0, 180, 0));
        return p;
    }
    // Searches the container alone, so the template at the scene's root is not found. A grabbed
    // sticker is not found either, because OnGrab takes it out of its parent: fetch the pointer
    // before grabbing.
    TattooStencilSticker* Printed() const {
        auto stickers = printer->stencilContainer->GetComponentsInChildren<TattooStencilSticker>();
        return stickers.empty() ? nullptr : stickers.front();
    }

    StencilPrinter* printer = nullptr;
    std::vector<std::string> applied;
};

// Takes one sticker from print to transfer and a second from print to a miss. The pair shows that
// the painted groups and the applied event depend on a skin hit at release, while both stickers
// end up destroyed.
TEST_F(StencilPrintTest, APrintedStencilHeldToTheSkinPreviewsAndStuckOnReleaseTransfersTheDesign) {
    printer->Print(Design("Rose"));
    TattooStencilSticker* sticker = Printed();
    ASSERT_NE(sticker, nullptr);
    EXPECT_TRUE(printer->IsPrinting());
    EXPECT_FALSE(sticker->IsGrabbable()) << "not grabbable while it slides out";
    EXPECT_FLOAT_EQ(sticker->StencilSize(), 1.125f);
    // SetStencilSize passes the size on times brushSizeMultiplier, here 0.075, so 1.125 gives a
    // brush of 0.084375.
    EXPECT_FLOAT_EQ(sticker->hitTattooStencil->BrushSize(), 0.075f * 1.125f);
    printer->Print(Design("Anchor"));
    EXPECT_EQ(Printed(), sticker) << "a second print while printing is ignored";
    const Vector3 start = sticker->GetTransform()->Position();
    // Long enough for the slide to end; until then the root collider is off and the sticker cannot
    // be grabbed.
    Frames(65);
    EXPECT_FALSE(printer->IsPrinting());
    EXPECT_TRUE(sticker->IsGrabbable());
    // The anchor is turned by 180 degrees about y, so its forward is world -z and the sticker's z
    // falls as it comes out.
    EXPECT_GT(start.z - sticker->GetTransform()->Position().z, 0.09f) << "slid out along the anchor's forward";

    // Held 5 cm in front of the skin: previews only.
    GrabWith(R, *sticker->GetGameObject());
    ASSERT_TRUE(sticker->grabbable->BeingHeld);
    EXPECT_EQ(sticker->GetTransform()->Parent(), nullptr) << "taken out of the printer";
    // A distance of 0.05 is within the ray's reach of 0.1, so the hit is detected over the next
    // frames and its event hides the icon.
    SetPose(R, Vector3(0.1f, 0, -0.05f));
    Frames(3);
    EXPECT_FALSE(sticker->stencilIconView->ActiveSelf()) << "the picture hides while the design shows on the skin";
    for (int g = 0; g < 3; ++g) EXPECT_EQ(PaintedTexels(g).count, 0) << "a preview only, group " << g;

    // Taken before the release, because the sticker is destroyed afterwards: the reference then
    // tests false, where the raw pointer would dangle.
    engine::Ref<TattooStencilSticker> held(sticker);
    Release(R);
    EXPECT_EQ(applied, std::vector<std::string>{"Rose"});
    for (int g = 0; g < 3; ++g) EXPECT_GT(PaintedTexels(g).count, 0) << "transferred for good, group " << g;
    Frames(30);
    EXPECT_FALSE(held) << "pressed away and destroyed";

    // A sticker let go out of reach of the skin falls away and records nothing.
    printer->Print(Design("Anchor"));
    Frames(65);
    TattooStencilSticker* second = Printed();
    ASSERT_NE(second, nullptr);
    engine::Ref<TattooStencilSticker> dropped(second);
    GrabWith(R, *second->GetGameObject());
    // At 0.5 from the skin the ray of 0.1 finds nothing, so OnRelease takes the branch that fades
    // the sticker out and applies no preset.
    SetPose(R, Vector3(0.1f, 0, -0.5f));
    Frames(3);
    Release(R);
    EXPECT_EQ(applied.size(), 1u);
    Frames(30);
    EXPECT_FALSE(dropped) << "faded and destroyed";
}

}  // namespace
}  // namespace Game::test
