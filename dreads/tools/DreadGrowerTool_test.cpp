/*
 * Runs the grower tool frame by frame over a flat scalp and checks planting, growth, capture,
 * refusal and mode switching. The fixture builds a customer with one grow surface, a tool 0.1
 * above it and a provider with two stem templates, while listeners count planted and released
 * stems. Tests move the tool, let a frame pass so that it picks its target, then feed trigger
 * values. A press acts on that target, and a drop of the trigger frees the stem, so presses come
 * in pairs with releases.
 */
#include "dreads/tools/DreadGrowerTool.h"

#include <gtest/gtest.h>

#include "dreads/set/DreadCharacter.h"
#include "dreads/set/DreadSetComponents.h"
#include "dreads/stem/DreadTemplateProvider.h"
#include "dreads/tools/DreadGrowSurface.h"
#include "dreads/tools/DreadToolTestScene.h"
#include "engine/render/Mesh.h"

namespace Game {
namespace {

using engine::Vector3;

class DreadGrowerToolTest : public test::DreadToolFixture {
protected:
    DreadGrowerToolTest() {
        RegisterDreadSetComponents();
        provider = std::make_shared<DreadTemplateProvider>();
        provider->dreadStemTemplates = {MakeStemTemplate(DreadStemType::Classic)->GetGameObject(),
                                        MakeStemTemplate(DreadStemType::Twisted)->GetGameObject()};
        // The provider is a static instance, so the destructor clears it to keep one test's
        // templates out of the next.
        DreadTemplateProvider::SetInstance(provider);
        // A customer whose scalp is the square y = 1, |x|, |z| <= 0.3, facing up.
        engine::ConstructionScope scope;
        auto* head = engine::GameObject::Create("Customer");
        auto* scalp = engine::GameObject::Create("Scalp", head->GetTransform());
        auto mesh = std::make_shared<engine::Mesh>("Scalp");
        mesh->SetVertices({{-0.3f, 1, -0.3f}, {0.3f, 1, -0.3f}, {0.3f, 1, 0.3f}, {-0.3f, 1, 0.3f}});
        mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
        // The winding agrees with the normals: for 0, 2, 1 the cross product of the edges (0.6, 0,
        // 0.6) and (0.6, 0, 0) is (0, 0.36, 0), which points up.
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        scalp->AddComponent<DreadGrowSurface>()->surfaceMesh = mesh;
        auto* container = engine::GameObject::Create("Dreads", head->GetTransform());
        character = head->AddComponent<DreadCharacter>();
        character->dreadContainer = container->GetTransform();
        tool = Make<DreadGrowerTool>("Grower", Vector3(0, 1.1f, 0));
        tool->tipCaptureMaxRadius = 0.05f;
        // Mode 0 keeps the default Classic kind. Neither mode sets a custom template, so both take
        // their stems from the provider.
        tool->dreadModes.resize(2);
        tool->dreadModes[1].dreadStemType = DreadStemType::Twisted;
        tool->onDreadPlanted.AddListener([this] { ++planted; });
        tool->onDreadReleased.AddListener([this] { ++released; });
    }
    ~DreadGrowerToolTest() override { DreadTemplateProvider::SetInstance(nullptr); }

    void MoveTool(Vector3 at) { tool->GetTransform()->SetPosition(at); }

    std::shared_ptr<DreadTemplateProvider> provider;
    DreadCharacter* character = nullptr;
    DreadGrowerTool* tool = nullptr;
    int planted = 0, released = 0;
};

TEST_F(DreadGrowerToolTest, TheTriggerPlantsAStemThatFollowsTheToolAndGrowsEveryQuarterSecond) {
    tool->OnGrab(nullptr);
    Frames();
    EXPECT_EQ(tool->LastTargetType(), DreadGrowerTool::InteractionTargetType::PlantNewStem);
    tool->OnTrigger(0.3f);
    EXPECT_EQ(planted, 0) << "0.3 is not a press";
    tool->OnTrigger(0.31f);
    ASSERT_EQ(planted, 1);
    DreadStem* stem = tool->CapturedDread();
    ASSERT_NE(stem, nullptr);
    EXPECT_EQ(stem->GetDreadCharacter(), character);
    EXPECT_NEAR((stem->GetTransform()->Position() - Vector3(0, 1, 0)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(stem->GetTransform()->Forward(), Vector3::Up()), 0.0f, 0.1f) << "along the normal";
    Frames();
    EXPECT_TRUE(stem->IsTipBeingPosed());
    const float planting = stem->GetExpectedLength();
    EXPECT_NEAR(planting, 0.1f, 1e-4f) << "the distance from the scalp to the tool";

    // Pulled out by 0.15 over more than a quarter second: the length grows, the tip follows the tool.
    for (int i = 1; i <= 18; ++i) {
        MoveTool(Vector3(0, 1.1f + 0.15f * i / 18.0f, 0));
        Frames();
    }
    // Only the direction is checked, since the amount depends on how many growth periods fit into
    // the 18 frames.
    EXPECT_GT(stem->GetExpectedLength(), planting);
    EXPECT_NEAR((stem->GetTipPosition() - Vector3(0, 1.25f, 0)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_LE(stem->GetExpectedLength(), stem->GetLengthMax());

    // Letting go of the trigger runs one last step and frees the tip.
    const float before = stem->GetExpectedLength();
    // Moves the tip another 0.15 out, from 1.25 to 1.4, so that the release has some pull left to
    // turn into length.
    MoveTool(Vector3(0, 1.4f, 0));
    Frames();  // the tip follows; the next step is not due yet
    tool->OnTrigger(0.3f);
    EXPECT_EQ(released, 1);
    EXPECT_GT(stem->GetExpectedLength(), before) << "one last growth step on release";
    EXPECT_FALSE(stem->IsTipBeingPosed());
    EXPECT_EQ(tool->CapturedDread(), nullptr);
}

// Covers the choice between capturing and planting, then both sides of the minimum root distance
// of 0.035.
TEST_F(DreadGrowerToolTest, APressNearAFreeTipCapturesItAndRootsTooCloseAreRefused) {
    tool->OnGrab(nullptr);
    Frames();
    tool->OnTrigger(1.0f);
    tool->OnTrigger(0.0f);
    ASSERT_EQ(registry->Stems().size(), 1u);
    DreadStem* stem = registry->Stems()[0];
    // The tip is no longer held, so the stem gets 30 frames to move by itself before its tip
    // position is read.
    Frames(30);
    // At the free tip (and over the scalp): capture, plant nothing.
    MoveTool(stem->GetTipPosition() + Vector3(0.01f, 0, 0));
    Frames();
    EXPECT_EQ(tool->LastTargetType(), DreadGrowerTool::InteractionTargetType::CaptureExistingStem);
    EXPECT_EQ(tool->InterCandidateDread(), stem);
    EXPECT_TRUE(stem->HighlightManager().IsHighlightEnabled()) << "the candidate is highlighted";
    // The stem count must stay at one: a tip 0.01 away is within the 0.05 capture radius and wins
    // over the scalp below.
    tool->OnTrigger(1.0f);
    EXPECT_EQ(tool->CapturedDread(), stem);
    EXPECT_EQ(registry->Stems().size(), 1u);
    tool->OnTrigger(0.0f);

    // 0.02 from the root: refused; 0.036 away: planted (a small capture reach keeps the free tip out of it).
    tool->tipCaptureMaxRadius = 0.005f;
    MoveTool(Vector3(0.02f, 1.1f, 0.25f));  // away from the tip
    Frames();
    // The root is at (0, 1, 0). The tool is about 0.045 from it but the point below on the scalp
    // only 0.02, so the refusal shows that the distance is taken from the surface point.
    MoveTool(Vector3(0.02f, 1.04f, 0));
    Frames();
    EXPECT_EQ(tool->LastTargetType(), DreadGrowerTool::InteractionTargetType::FailToPlantStem);
    tool->OnTrigger(1.0f);
    // The refused press still has to be let go, or the next trigger value would not count as a new
    // press.
    tool->OnTrigger(0.0f);
    EXPECT_EQ(registry->Stems().size(), 1u);
    // 0.036 is just over the 0.035 limit, so this root is accepted.
    MoveTool(Vector3(0.0f, 1.04f, 0.036f));
    Frames();
    tool->OnTrigger(1.0f);
    tool->OnTrigger(0.0f);
    EXPECT_EQ(registry->Stems().size(), 2u);
}

// Capturing a stem of another kind also selects the mode of that kind, but the index changes only
// when a frame runs.
TEST_F(DreadGrowerToolTest, CapturingATwistedStemSwitchesTheModeOnTheNextFrame) {
    DreadSetData set;
    set.dreadStems.resize(1);
    set.dreadStems[0].type = DreadStemType::Twisted;
    set.dreadStems[0].localBasePosition = Vector3(0.2f, 1, 0.2f);
    // Forward points up, along the scalp normal, as it does for a stem planted by the tool.
    set.dreadStems[0].localBaseRotation = engine::Quaternion::LookRotation(Vector3::Up(), Vector3::Forward());
    set.dreadStems[0].expectedLength = 0.2f;
    character->CreateDreads(set, false, nullptr);
    Frames();
    DreadStem* stem = registry->Stems().at(0);
    tool->OnGrab(nullptr);
    // Called directly, so neither the trigger nor the capture radius plays a part.
    tool->CaptureDread(stem);
    EXPECT_EQ(tool->CurrentDreadModeIndex(), 0);
    Frames();
    EXPECT_EQ(tool->CurrentDreadModeIndex(), 1);
    // Only indices 0 and 1 exist. A bad index throws at the call and does not wait for the next
    // frame.
    EXPECT_THROW(tool->SetCurrentDreadMode(5), std::out_of_range);
    tool->OnRelease();
    EXPECT_EQ(tool->CapturedDread(), nullptr) << "releasing the tool lets the stem go";
}

}  // namespace
}  // namespace Game
