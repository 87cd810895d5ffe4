// The tattoo machines, the cleaner and the eraser in the hand of the simulated headset rig, over a patch of skin.
#include <gtest/gtest.h>

#include <memory>

#include "customer_work/tattoo/InkContainer.h"
#include "customer_work/tattoo/InkTabletColorSelector.h"
#include "customer_work/tattoo/InkToolNeedle.h"
#include "customer_work/tattoo/InkToolSizeButton.h"
#include "customer_work/tattoo/TattooDirtCleaner.h"
#include "customer_work/tattoo/TattooInkTool.h"
#include "customer_work/tattoo/TattooInkToolFreeDrawing.h"
#include "customer_work/tattoo/TattooStencilEraserTool.h"
#include "customer_work/tattoo/TattooTestScene.h"
#include "engine/paint/HitNearby.h"
#include "engine/physics/SphereCollider.h"

namespace Game::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
constexpr auto R = Voq::ControllerHand::Right;
const Color Black(0, 0, 0, 1);

// Gives each test a skin patch, a tracked right hand and counters for the four events of a
// machine, so that both the painted texels and the reported events can be checked.
class TattooToolsTest : public TattooSceneFixture {
protected:
    TattooToolsTest() {
        ConnectRig();
        // Five paint groups, 0 to 4, give each brush of the free-drawing needle its own, so the
        // tests can tell by group which brush has painted.
        MakeSkin(5);
        MakeHand(R, Vector3(0.4f, 0.3f, -0.5f));
    }

    /// A needle 10 cm long along +z from the tool's origin, painting black ink opacity into group 0 and dirt into
    /// group 1; the free-drawing kind also colours group 2, masks group 3 and cleans group 4.
    template <class Tool, class Hit>
    Tool* MakeMachine(const char* name, Vector3 at) {
        Tool* tool = nullptr;
        MakeHeldTool(name, at, [&](GameObject& m) {
            GameObject* needle = GameObject::Create("Needle", m.GetTransform());
            needle->SetTag(InkToolNeedle::NeedleTag);
            needle->AddComponent<engine::SphereCollider>()->SetRadius(0.005f);
            needle->AddComponent<InkToolNeedle>();
            auto* from = GameObject::Create("From", needle->GetTransform())->GetTransform();
            auto* to = GameObject::Create("To", needle->GetTransform())->GetTransform();
            // With the tool at z = -0.05, as in most strokes here, the needle's line runs from z =
            // -0.05 to z = 0.05 and passes through the skin.
            to->SetLocalPosition(Vector3(0, 0, 0.1f));
            Hit* hit = needle->AddComponent<Hit>();
            hit->paintFrom = from;
            hit->paintTo = to;
            hit->layers = 1 << kSkinLayer;
            hit->inkOpacityBrush = Brush("InkOpacity", 0, Black);
            hit->dirtBrush = Brush("Dirt", 1, Black);
            // The choice is made at compile time, so the plain hit type need not have these three
            // brush fields.
            if constexpr (std::is_same_v<Hit, PaintHitTattooFreeDrawingInk>) {
                hit->inkColorBrush = Brush("InkColor", 2, Black);
                hit->inkMaskBrush = Brush("InkMask", 3, Black);
                hit->inkAndDirtCleanBrush = Brush("Clean", 4, Black);
            }
            tool = m.AddComponent<Tool>();
            tool->hitTattooInk = hit;
            // Both fields must point to the same needle: the base class switches it and listens to
            // it through hitTattooInk, while colour, radius and eraser mode go through
            // hitTattooInkFreeDrawing.
            if constexpr (std::is_same_v<Tool, TattooInkToolFreeDrawing>) {
                tool->hitTattooInkFreeDrawing = hit;
                tool->colliders.emplace_back(m.GetComponent<engine::BoxCollider>());
            }
            tool->OnBecomeActive().AddListener([c = _counts] { ++c->becameActive; });
            tool->OnBecomeInactive().AddListener([c = _counts] { ++c->becameInactive; });
            tool->OnPaint().AddListener([c = _counts](engine::RaycastHit) { ++c->paints; });
            tool->OnPaintFailed().AddListener([c = _counts] { ++c->misses; });
        });
        // OnStarted hooks the grab and trigger events, so a frame runs before a test touches the
        // tool.
        Frames(1);
        return tool;
    }
    /// Moves the hand by steps of 2 cm along x, one frame each.
    void StrokeAlongX(float fromX, float toX, float y, float z) {
        // From 0 to 0.3 this gives 15 steps and so 16 poses, both ends included. A length that is
        // no multiple of 2 cm gets slightly longer steps, and the last pose is still toX. The
        // stroke must be at least 2 cm long, as the step count is also the divisor below.
        const int steps = static_cast<int>(std::abs(toX - fromX) / 0.02f);
        for (int i = 0; i <= steps; ++i) {
            SetPose(R, Vector3(fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps), y, z));
            Frames(1);
        }
    }

    // Held apart from the fixture: the scene goes after the fixture's own members, and its tools still report then.
    struct Counts {
        int becameActive = 0, becameInactive = 0, paints = 0, misses = 0;
    };
    std::shared_ptr<Counts> _counts = std::make_shared<Counts>();
    // These are references into the shared counts, so they have to be declared after _counts,
    // which members initialise in order.
    int& becameActive = _counts->becameActive;
    int& becameInactive = _counts->becameInactive;
    int& paints = _counts->paints;
    int& misses = _counts->misses;
};

TEST_F(TattooToolsTest, TheHeldMachinePaintsInkAlongTheStrokeOnlyWhileItsTriggerIsHeld) {
    auto* machine = MakeMachine<TattooInkTool, PaintHitTattooInk>("TattooMachine", Vector3(-0.25f, 0, -0.05f));
    GameObject& tool = *machine->GetGameObject();
    GrabWith(R, tool);
    ASSERT_TRUE(tool.GetComponent<Voq::Grabbable>()->BeingHeld);
    // The needle crosses the skin during this stroke too, so the blank group shows that contact
    // alone does not paint.
    StrokeAlongX(-0.25f, 0.0f, 0, -0.05f);
    EXPECT_EQ(PaintedTexels(0).count, 0) << "no ink without the trigger";
    EXPECT_EQ(becameActive, 0);

    Trigger(R, true);
    EXPECT_EQ(becameActive, 1);
    StrokeAlongX(0.0f, 0.3f, 0, -0.05f);
    const Painted ink = PaintedTexels(0);
    EXPECT_GT(ink.count, 0);
    // The bound is 25 cm of the 30 cm stroke, which leaves 5 cm for movement between detections at
    // the two ends.
    EXPECT_GE(ink.maxColumn - ink.minColumn, static_cast<int>(0.25f * kTexels)) << "ink follows the 30 cm stroke";
    EXPECT_GT(PaintedTexels(1).count, 0) << "tattooing leaves dirt";
    // At 12 frames per 0.2 s, the 16 frames of the stroke last about 0.27 s: five detections 0.05
    // s apart besides the one at switch-on, so about six hits.
    EXPECT_GT(paints, 5);

    Trigger(R, false);
    EXPECT_EQ(becameInactive, 1);
    // The way back runs at y = 0.2 instead of 0, so stray ink would land on unpainted texels and
    // raise the count; on the old line it could go unnoticed.
    StrokeAlongX(0.3f, -0.2f, 0.2f, -0.05f);
    EXPECT_EQ(PaintedTexels(0).count, ink.count) << "switched off, nothing more";

    // Off the skin, a switched-on needle reports a miss at once and at every detection.
    SetPose(R, Vector3(0, 0, -0.5f));
    Frames(2);
    // From z = -0.5 the 10 cm needle ends at z = -0.4, short of the skin, so it can only miss.
    Trigger(R, true);
    const int missesAtStart = misses;
    EXPECT_GE(missesAtStart, 1);
    Frames(12);  // 0.2 s: four more detections of 0.05 s
    // One detection either way is allowed, because the counted frames need not start exactly on a
    // detection.
    EXPECT_NEAR(misses - missesAtStart, 4, 1);
    EXPECT_EQ(PaintedTexels(0).count, ink.count);
}

TEST_F(TattooToolsTest, TheFreeDrawingMachinePreviewsWhileHeldPaintsOnTriggerAndBecomesAnEraserAtTheEraserCup) {
    auto* machine = MakeMachine<TattooInkToolFreeDrawing, PaintHitTattooFreeDrawingInk>("FreeDrawing",
                                                                                        Vector3(-0.1f, 0, -0.05f));
    auto* box = machine->GetComponent<engine::BoxCollider>();
    // The frame inside MakeMachine has already run OnStarted, which sets this.
    EXPECT_TRUE(box->IsTrigger()) << "lying, its colliders are triggers";
    GrabWith(R, *machine->GetGameObject());
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_TRUE(machine->IsPreview());
    StrokeAlongX(-0.1f, 0.0f, 0, -0.05f);
    // The needle is switched on during this stroke, so blank groups show that preview marks stay
    // out of the painted texels.
    for (int g = 0; g < 5; ++g) EXPECT_EQ(PaintedTexels(g).count, 0) << "previews only, group " << g;
    EXPECT_EQ(paints, 0) << "preview hits are not passed on";

    Trigger(R, true);
    StrokeAlongX(0.0f, 0.1f, 0, -0.05f);
    Trigger(R, false);
    EXPECT_TRUE(machine->IsPreview()) << "back to previewing";
    // One trigger stroke has to reach opacity, dirt, colour and mask together; the loop stops
    // before group 4, which is checked separately.
    for (int g = 0; g < 4; ++g) EXPECT_GT(PaintedTexels(g).count, 0) << "painted for good, group " << g;
    EXPECT_EQ(PaintedTexels(4).count, 0) << "the cleaning brush is the eraser's alone";

    // Dipping the needle into the eraser cup makes it an eraser; the trigger then only cleans.
    GameObject* tablet = GameObject::Create("Tablet");
    auto* selector = tablet->AddComponent<InkTabletColorSelector>();
    auto* red = GameObject::Create("Red", tablet->GetTransform())->AddComponent<InkContainer>();
    red->color = Color(1, 0, 0, 1);
    auto* eraser = GameObject::Create("Eraser", tablet->GetTransform())->AddComponent<InkContainer>();
    eraser->isEraser = true;
    // Both cups exist before this frame runs, and red was created first, which makes it the first
    // cup.
    Frames(1);
    EXPECT_TRUE(red->isSelected) << "the first cup starts selected";
    engine::Collider* needle = machine->GetComponentInChildren<InkToolNeedle>()->GetComponent<engine::Collider>();
    // The trigger overlap is called directly, so the test needs no cup shape and no hand path to
    // the cup.
    eraser->OnTriggerEnter(*needle);
    EXPECT_TRUE(machine->IsEraser());
    EXPECT_TRUE(eraser->isSelected);
    EXPECT_FALSE(red->isSelected);
    // The cleaning brush works on group 4 here, apart from the ink in group 0, so the ink count
    // must stay exactly equal while group 4 fills.
    const int inkBefore = PaintedTexels(0).count;
    Trigger(R, true);
    StrokeAlongX(0.1f, 0.2f, 0, -0.05f);
    Trigger(R, false);
    EXPECT_EQ(PaintedTexels(0).count, inkBefore) << "an eraser paints no ink";
    EXPECT_GT(PaintedTexels(4).count, 0);
    red->OnTriggerEnter(*needle);
    EXPECT_FALSE(machine->IsEraser()) << "any colour cup leaves eraser mode";
    // The same dip also hands the cup's colour to the needle's colour brush, which was black until
    // now.
    EXPECT_EQ(machine->hitTattooInkFreeDrawing->inkColorBrush->GetColor(), red->color);
    (void)selector;
}

TEST_F(TattooToolsTest, ASizeButtonSetsTheRadiusAndMarksOnlyItself) {
    auto* machine =
            MakeMachine<TattooInkToolFreeDrawing, PaintHitTattooFreeDrawingInk>("FreeDrawing", Vector3(0, 0, -0.3f));
    auto small = std::make_shared<InkToolSizePreset>();
    auto odd = std::make_shared<InkToolSizePreset>();
    odd->brushRadius = 0.03f;
    odd->needlesAmount = 4;
    GameObject* one = GameObject::Create("One");
    GameObject* three = GameObject::Create("Three");
    // The view is attached after the machine has started, so only the SetSizePreset call below
    // reaches it.
    machine->needlesView = machine->GetGameObject()->AddComponent<InkToolNeedlesView>();
    machine->needlesView->oneNeedleView = one;
    machine->needlesView->threeNeedleView = three;
    machine->SetSizePreset(odd);
    // The cleaning brush takes the preset's radius as well as the ink brush, so erasing is as wide
    // as drawing.
    EXPECT_EQ(machine->hitTattooInkFreeDrawing->inkAndDirtCleanBrush->Radius(), 0.03f);
    EXPECT_EQ(machine->hitTattooInkFreeDrawing->inkOpacityBrush->Radius(), 0.03f);
    EXPECT_TRUE(one->ActiveSelf()) << "no view for four needles: the one-needle view";
    EXPECT_FALSE(three->ActiveSelf());
    (void)small;
}

TEST_F(TattooToolsTest, TheHeldStencilEraserErasesInkAndTheCleanerCleansOnlyWhileItsTriggerIsHeld) {
    // Ink to erase: a line painted straight into group 0.
    engine::PaintSphere* ink = Brush("Ink", 0, Black, 0.05f);
    // The line is sent straight to the brush, so the ink to erase depends on no machine, hand or
    // trigger.
    ink->HandleHitLine(false, 0, 1, 0, Vector3(-0.2f, 0, -0.05f), Vector3(0.2f, 0, 0.05f),
                       engine::Quaternion::Identity(), false);
    const int inked = PaintedTexels(0).count;
    // Without ink the erasing below could not be judged, so the test ends here if there is none.
    ASSERT_GT(inked, 0);

    engine::HitNearby* erase = nullptr;
    GameObject& eraser = *MakeHeldTool("Eraser", Vector3(-0.3f, 0.3f, -0.2f), [&](GameObject& o) {
        o.AddComponent<TattooStencilEraserTool>();
        GameObject* tip = GameObject::Create("Tip", o.GetTransform());
        erase = tip->AddComponent<engine::HitNearby>();
        erase->SetInterval(0);
        // Starts disabled, so that the later checks show the tool itself switching it on.
        erase->SetEnabled(false);
        auto* brush = tip->AddComponent<engine::PaintSphere>();
        brush->SetRadius(0.06f);
        // With this mode a stroke lowers the number of painted texels, which is how the test sees
        // the erasing.
        brush->SetBlendMode(engine::BlendMode::ReplaceOriginal);
        o.GetComponent<TattooStencilEraserTool>()->hitTool = erase;
    });
    Frames(1);
    // No hand holds the eraser yet, so the event is raised directly on its events object.
    eraser.GetComponent<Voq::GrabbableSceneEvents>()->OnTriggerDown();  // the phone's turn-on: ignored
    EXPECT_FALSE(erase->Enabled());
    GrabWith(R, eraser);
    EXPECT_TRUE(erase->Enabled()) << "erases exactly while held";
    // The tip passes 1 cm in front of the skin, well within the 6 cm brush radius, and runs 10 cm
    // past the ink line at both ends.
    StrokeAlongX(-0.3f, 0.3f, 0, -0.01f);
    // A remainder at the edges is allowed: of 1000 inked texels, fewer than 250 may be left.
    EXPECT_LT(PaintedTexels(0).count, inked / 4) << "the ink under the stroke is gone";
    Release(R);
    EXPECT_FALSE(erase->Enabled());

    // The dirt cleaner: on with the trigger, off with trigger up or release.
    engine::HitNearby* clean = nullptr;
    TattooDirtCleaner* cleaner = nullptr;
    GameObject& roller = *MakeHeldTool("Cleaner", Vector3(0.3f, 0.3f, -0.2f), [&](GameObject& o) {
        // dirtCleanerSfx is left unset, so the cleaner also has to work without its sounds.
        cleaner = o.AddComponent<TattooDirtCleaner>();
        clean = o.AddComponent<engine::HitNearby>();
        cleaner->hitTool = clean;
        cleaner->animator = o.AddComponent<TattooDirtCleanerAnimator>();
    });
    Frames(1);
    // The setup does not touch this hit's enabled state, unlike the eraser's, so the check covers
    // the state after the cleaner's start.
    EXPECT_FALSE(clean->Enabled()) << "starts inactive";
    GrabWith(R, roller);
    EXPECT_FALSE(cleaner->IsActive());
    Trigger(R, true);
    EXPECT_TRUE(cleaner->IsActive());
    EXPECT_TRUE(clean->Enabled());
    EXPECT_TRUE(cleaner->animator->IsActive());
    // The trigger has not been let go, so the release alone has to switch off both the flag and
    // the hit.
    Release(R);
    EXPECT_FALSE(cleaner->IsActive()) << "a release while the trigger is held stops the cleaning";
    EXPECT_FALSE(clean->Enabled());
}

}  // namespace
}  // namespace Game::test
