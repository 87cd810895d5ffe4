/*
 * Checks the round trip between a dread set and live stems, the still previews and the failure
 * paths, then plays a whole chapter with the dread tools and scores it. The first fixture builds
 * its customer, templates and set in code, while the second spawns prefabs through the content
 * loader. Both depend on global instances, the template provider in one and the content loader in
 * the other, which the destructors take down again. Tests step frames after creating, removing or
 * growing stems, before they read the result back.
 */
#include "dreads/set/DreadCharacter.h"

#include <cstdio>
#include <gtest/gtest.h>

#include "core/content/Chapter.h"
#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "core/customers/CustomerComponents.h"
#include "core/customers/SittingCharacter.h"
#include "core/scoring/GameScoreCalculator.h"
#include "core/utils/QuadBezierUtils.h"
#include "dreads/evaluation/DreadCompStateRecorder.h"
#include "dreads/evaluation/DreadEvalArea.h"
#include "dreads/evaluation/DreadEvaluationComponents.h"
#include "dreads/evaluation/DreadTaskScoreCalculator.h"
#include "dreads/render/DreadRenderer.h"
#include "dreads/set/DreadSetComponents.h"
#include "dreads/set/DreadSetPreview.h"
#include "dreads/set/DreadStemPreview.h"
#include "dreads/stem/DreadStemAttachment.h"
#include "dreads/stem/DreadStemTestScene.h"
#include "dreads/stem/DreadTemplateProvider.h"
#include "dreads/tools/DreadGrowerTool.h"
#include "dreads/tools/DreadSphereCutter.h"
#include "dreads/tools/DreadSprayCanTool.h"
#include "dreads/tools/DreadToolComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/world/WorldComponents.h"
#include "vr_framework/grab/GrabTestRig.h"

namespace Game {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The default tip is for a free stem, whose tip position the tests do not compare. Attachments and
// the curve points bp0, bp1 and bp2 keep their defaults, and the caller adds attachments
// afterwards.
DreadSetData::DreadStemInfo Info(DreadStemType type, Vector3 root, engine::Color color, float length, bool glued,
                                 Vector3 tip = Vector3::Zero()) {
    DreadSetData::DreadStemInfo info;
    info.type = type;
    info.color = color;
    info.expectedLength = length;
    info.isTipGlued = glued;
    info.localBasePosition = root;
    // The stem looks away from a point 0.1 below the origin: a root at (0.05, 0.1, 0) gives the
    // direction (0.05, 0.2, 0) before normalizing. A root at exactly that point would leave no
    // direction to look in.
    info.localBaseRotation = Quaternion::LookRotation((root - Vector3(0, -0.1f, 0)).Normalized(), Vector3::Forward());
    info.localTipPosition = tip;
    info.stemForwardRotation = Quaternion::Euler(20, 0, 0);
    return info;
}

// Sets up one customer whose dread side has a container, an evaluation area and a preview, plus a
// set of two stems. Stem 0 is Classic, glued and wears a bead; stem 1 is Twisted, free and bare,
// so each optional part of a record is seen both present and absent.
class DreadCharacterTest : public test::DreadStemFixture {
protected:
    DreadCharacterTest() {
        RegisterDreadSetComponents();
        RegisterDreadsEvaluationComponents();
        provider = std::make_shared<DreadTemplateProvider>();
        // Just Classic and Twisted are offered. The test for a kind without templates relies on
        // HairLock being absent from this list.
        provider->dreadStemTemplates = {MakeStemTemplate(DreadStemType::Classic)->GetGameObject(),
                                        MakeStemTemplate(DreadStemType::Twisted)->GetGameObject()};
        auto* bead = engine::GameObject::CreateIn(*engine::SceneManager::TemplateScene(), "Bead");
        auto* item = bead->AddComponent<DreadStemAttachment>();
        item->itemId = "bead";
        item->compatibleDreadTypes = {DreadStemType::Classic};
        // As the single entry, the bead is also the first template, and so the one that an unknown
        // item id falls back to.
        provider->attachmentTemplates = {bead};
        DreadTemplateProvider::SetInstance(provider);

        engine::GameObject::Create("Recorder")->AddComponent<DreadCompStateRecorder>();
        customer = engine::GameObject::Create("Customer")->AddComponent<SittingCharacter>();
        customer->hasNoDreadSetup = false;
        auto* side = engine::GameObject::Create("Dreads", customer->GetTransform());
        // The side is raised to 1.5 while the container below it keeps its default pose. Set
        // coordinates and container coordinates therefore agree, which the tip comparison in the
        // round trip needs.
        side->GetTransform()->SetPosition(Vector3(0, 1.5f, 0));
        auto* container = engine::GameObject::Create("Container", side->GetTransform());
        auto* area = engine::GameObject::Create("EvalArea", side->GetTransform())->AddComponent<DreadEvalArea>();
        auto* previewObject = engine::GameObject::Create("Preview", side->GetTransform());
        character = side->AddComponent<DreadCharacter>();
        character->dreadContainer = container->GetTransform();
        character->evalArea = area;
        character->dreadPreview = previewObject->AddComponent<DreadSetPreview>();

        // The two records differ in kind, colour, length and glue, so stems captured in the wrong
        // order would fail the comparison.
        set.dreadStems = {Info(DreadStemType::Classic, {0.05f, 0.1f, 0}, {0.8f, 0.1f, 0.1f, 1}, 0.3f, true,
                               {0.2f, -0.1f, 0.05f}),
                          Info(DreadStemType::Twisted, {-0.05f, 0.1f, 0}, {0.1f, 0.2f, 0.9f, 1}, 0.2f, false)};
        set.dreadStems[0].dreadAttachments = {{"bead", 0.5f, {}, Quaternion::Identity(), Vector3::One()}};
    }
    // The provider is reached through a static instance, which would otherwise carry these
    // templates into the next test.
    ~DreadCharacterTest() override { DreadTemplateProvider::SetInstance(nullptr); }

    std::shared_ptr<DreadTemplateProvider> provider;
    SittingCharacter* customer = nullptr;
    DreadCharacter* character = nullptr;
    DreadSetData set;
};

// Compares records index by index, so it checks the order of the captured stems as well as their
// contents. Kind, colour and glue must be equal, while poses get a small tolerance because they
// pass through transforms on the way out and back.
TEST_F(DreadCharacterTest, CreatedDreadsCaptureBackToTheSameSet) {
    EXPECT_FALSE(character->CheckHasDreads());
    character->CreateDreads(set, false, nullptr);
    Frames();
    EXPECT_TRUE(character->CheckHasDreads());
    const DreadSetData live = character->LiveDreads();
    ASSERT_EQ(live.dreadStems.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto &a = set.dreadStems[i], &b = live.dreadStems[i];
        EXPECT_EQ(a.type, b.type) << i;
        EXPECT_EQ(a.color, b.color) << i;
        EXPECT_FLOAT_EQ(a.expectedLength, b.expectedLength) << i;
        EXPECT_EQ(a.isTipGlued, b.isTipGlued) << i;
        EXPECT_NEAR((a.localBasePosition - b.localBasePosition).Magnitude(), 0.0f, 1e-5f) << i;
        // The angle between the rotations is compared instead of their components, because a
        // quaternion and its negative describe the same rotation.
        EXPECT_NEAR(Quaternion::Angle(a.localBaseRotation, b.localBaseRotation), 0.0f, 0.05f) << i;
        EXPECT_NEAR(Quaternion::Angle(a.stemForwardRotation, b.stemForwardRotation), 0.0f, 0.05f) << i;
    }
    // Just the glued stem is checked here. Stem 1 hangs free, and its record holds only the
    // default zero tip.
    EXPECT_NEAR((live.dreadStems[0].localTipPosition - set.dreadStems[0].localTipPosition).Magnitude(), 0.0f, 1e-4f)
            << "the container coincides with the character's frame";
    ASSERT_EQ(live.dreadStems[0].dreadAttachments.size(), 1u);
    EXPECT_EQ(live.dreadStems[0].dreadAttachments[0].itemId, "bead");
    EXPECT_FLOAT_EQ(live.dreadStems[0].dreadAttachments[0].attachedAtT, 0.5f);

    // The live dreads score through the game's dread comparison against a target that is this set.
    Scenario scenario;
    auto result = std::make_shared<CharacterResult>();
    result->targetResult.dreads = std::make_shared<DreadSetDataAsset>();
    // The target gets its own copy of the captured set. It stays filled after RemoveDreads, so the
    // same scenario can show the score going from 3 with the stems to 0 without them.
    result->targetResult.dreads->data = live;
    scenario.SetExpectedResult(result);
    EXPECT_EQ(DreadTaskScoreCalculator::CalculateScore(customer, scenario), 3);

    character->RemoveDreads();
    Frames();
    EXPECT_FALSE(character->CheckHasDreads());
    EXPECT_TRUE(character->LiveDreads().IsEmpty());
    EXPECT_EQ(DreadTaskScoreCalculator::CalculateScore(customer, scenario), 0);
}

// The stem is still created with a decoration, and capturing it yields "bead", the id of the
// template in use, so the requested "feather" does not survive the round trip.
TEST_F(DreadCharacterTest, AnUnknownAttachmentIdTakesTheFirstTemplateAndIsReported) {
    set.dreadStems[0].dreadAttachments[0].itemId = "feather";
    // Emptied first, so that the message found below must come from this creation.
    Logs().Clear();
    character->CreateDreads(set, false, nullptr);
    Frames();
    EXPECT_TRUE(Logs().Contains("There's no DreadStemAttachment prefab with the item ID: feather"));
    EXPECT_EQ(character->LiveDreads().dreadStems[0].dreadAttachments.at(0).itemId, "bead");
}

// Walks the preview through its cases in turn: first build, same address, equal contents at
// another address, and the shared empty set. Each step starts from the state the one before it
// left.
TEST_F(DreadCharacterTest, APreviewShowsASetOnceWithoutLiveStems) {
    DreadSetPreview* preview = character->DreadPreview();
    character->InitPreview(&set);
    Frames();
    engine::GameObject* root = preview->PreviewRoot();
    ASSERT_NE(root, nullptr);
    // One child for each of the two stems in the set.
    EXPECT_EQ(root->GetTransform()->ChildCount(), 2);
    EXPECT_TRUE(registry->Stems().empty()) << "previews do not register";
    auto* first = root->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<DreadStemPreview>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "DreadStemPreview0");
    character->InitPreview(&set);
    EXPECT_EQ(preview->PreviewRoot(), root) << "the same set object is built once";
    // The preview remembers the address of the set it shows, so this copy has to live until the
    // last InitPreview call drops it.
    const DreadSetData copy = set;
    character->InitPreview(&copy);
    EXPECT_NE(preview->PreviewRoot(), root) << "an equal set of another object is rebuilt";
    // The empty set is also recognised by address, which is why the shared EMPTY_DATA object is
    // passed and not a new set without stems.
    character->InitPreview(DreadSetData::EMPTY_DATA().get());
    EXPECT_FALSE(preview->HasPreview());
}

// Covers two edge cases: creating a stem kind that the provider has no template for, and removing
// dreads from a character that was not enabled.
TEST_F(DreadCharacterTest, AKindWithoutTemplatesThrowsAndAnUnenabledCharacterRemovesNothing) {
    set.dreadStems[0].type = DreadStemType::HairLock;
    EXPECT_THROW(character->CreateDreads(set, false, nullptr), std::runtime_error);
    auto* idle = engine::GameObject::Create("Idle");
    // Switched off before the component is added, so that adding it does not enable it and it has
    // no registry to work with.
    idle->SetActive(false);
    auto* never = idle->AddComponent<DreadCharacter>();
    // No expectation follows: the test passes if the call returns without throwing.
    never->RemoveDreads();
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

using engine::Vector3;

// The generated DreadCabin chapter: its scene rig, the dread customer Dara and the three dread tools, as content.
class DreadCabinContentTest : public Voq::test::GrabRigFixture {
protected:
    // Prefabs refer to components by name, so the loader and the registrations have to be in place
    // before the first Spawn.
    DreadCabinContentTest() {
        engine::ContentLoader::Install();
        engine::RegisterWorldComponents();
        RegisterCustomerComponents(*engine::Engine::Current());
        RegisterDreadRenderComponents();
        RegisterDreadStemComponents();
        RegisterDreadToolComponents();
        RegisterDreadSetComponents();
        RegisterDreadsEvaluationComponents();
    }
    ~DreadCabinContentTest() override { engine::ContentLoader::Uninstall(); }

    // Gives null both when the prefab cannot be loaded and when the instance holds no T, so
    // callers assert on the result. The component may sit on the root or on a child, and the
    // instance stays in the scene either way.
    template <class T>
    T* Spawn(const char* prefab) {
        auto templ = engine::Resources::Load<engine::GameObject>(prefab);
        if (!templ) return nullptr;
        engine::GameObject* made = engine::Object::Instantiate(templ.get());
        return made->GetComponentInChildren<T>(true);
    }
    // Puts the grower's nozzle (0.09 ahead of it) at a point.
    void NozzleAt(DreadGrowerTool* grower, Vector3 at) {
        // The offset is turned with the tool, whose rotation is left alone. Without rotation, a
        // target of (0, 1.6, 0.2) puts the tool at (0, 1.6, 0.11).
        grower->GetTransform()->SetPosition(at - grower->GetTransform()->Rotation() * Vector3(0, 0, 0.09f));
    }
};

// Plays the chapter from start to end: grow the four target locks, cut one, spray them all, then
// score. The limits are loose because locks grown by scripted hand moves only come near the
// target.
TEST_F(DreadCabinContentTest, TheDreadChapterPlaysFromTheGrowerToStars) {
    const auto chapter = engine::Resources::Load<Chapter>("Chapters/DreadCabin");
    ASSERT_TRUE(chapter);
    EXPECT_EQ(chapter->chapterId, ChapterId::DreadCabin);
    EXPECT_EQ(chapter->chapterResultType, ResultType::Dreads);
    ASSERT_EQ(chapter->ScenarioList().size(), 1u);
    const Scenario& scenario = *chapter->ScenarioList()[0];
    const DreadSetData* target = DreadTaskMatchEvaluator::TargetDreads(scenario);
    ASSERT_TRUE(target);
    ASSERT_EQ(target->dreadStems.size(), 4u);

    // The rig comes before the customer because it brings the DreadRegistry, and a DreadCharacter
    // throws on being enabled without one.
    ASSERT_TRUE(Spawn<DreadRegistry>("Prefabs/Dreads/DreadCabinRig"));
    engine::CapturingLogSink quiet;  // the customer names components of folders this test does not register
    auto* customer = Spawn<SittingCharacter>("Prefabs/Characters/Dara_Sitting");
    ASSERT_TRUE(customer);
    auto* dreads = customer->GetGameObject()->GetComponentInChildren<DreadCharacter>(true);
    ASSERT_TRUE(dreads);
    customer->ActivatePaintableTextures();
    customer->LoadFromStartingLook(scenario, false, false, true);
    auto* grower = Spawn<DreadGrowerTool>("Prefabs/Dreads/DreadGrower");
    auto* scissors = Spawn<DreadSphereCutter>("Prefabs/Dreads/DreadScissors");
    auto* can = Spawn<DreadSprayCanTool>("Prefabs/Dreads/DreadSprayCan");
    ASSERT_TRUE(grower && scissors && can);
    Frames(2);

    // Grow each target lock with the grower: plant at its root, pull it out, lay the tip on the hair where the
    // target's tip lies and let go, which glues it.
    const engine::Transform* frame = dreads->GetTransform();
    grower->OnGrab(nullptr);
    for (const auto& lock : target->dreadStems) {
        // The target's curve is stored in the dread character's frame, with the root at bp0 and
        // the tip at bp2, so both are taken to world space before a tool is moved there.
        const Vector3 root = frame->TransformPoint(lock.bp0), tip = frame->TransformPoint(lock.bp2);
        // Points outward at the root, measured from a fixed point 0.74 up in the character's
        // frame. The lock is pulled along this direction.
        const Vector3 normal = (root - frame->TransformPoint(Vector3(0, 0.74f, 0))).Normalized();
        // The nozzle waits 0.03 outside the root and gets a frame there before the trigger is
        // pressed, since the lock is planted where the nozzle is.
        NozzleAt(grower, root + normal * 0.03f);
        Frames();
        grower->OnTrigger(1.0f);
        ASSERT_TRUE(grower->CapturedDread()) << "planted";
        // Pulls from 0.035 out to 0.13 in 20 steps of 0.005, with frames after each step so that
        // the lock follows a steady motion and not one jump.
        for (int i = 1; i <= 20; ++i) {
            NozzleAt(grower, root + normal * (0.03f + 0.1f * i / 20.0f));
            Frames();
        }
        // Down onto the hair over the target's tip.
        const Vector3 over = tip + (tip - frame->TransformPoint(Vector3(0, 0.74f, 0))).Normalized() * 0.005f;
        // Starts from the 0.13 where the pull ended and reaches the point 0.005 above the target's
        // tip at step 10.
        for (int i = 1; i <= 10; ++i) {
            NozzleAt(grower, Vector3::Lerp(root + normal * 0.13f, over, i / 10.0f));
            Frames();
        }
        grower->OnTrigger(0.0f);
        Frames();
    }
    const auto& stems = DreadRegistry::Instance()->Stems();
    ASSERT_EQ(stems.size(), 4u);
    int glued = 0;
    // Each glued stem adds 1. The limit of 3 lets one of the four tips miss the hair.
    for (DreadStem* stem : stems) glued += stem->IsTipGlued();
    EXPECT_GE(glued, 3) << "the tips laid on the hair stay there";

    // Cut the last one near its tip with the scissors.
    DreadStem* cut = stems.back();
    const float before = cut->GetExpectedLength();
    // Held as a copy, so the scissors are placed on the curve as it was last drawn before the cut.
    const auto points = cut->GetLastRenderedBasePoints();
    // The curve runs from the root at 0 to the tip at 1, so 0.8 lies on the outer part and leaves
    // most of the lock standing.
    scissors->GetTransform()->SetPosition(QuadBezierUtils::EvalBezierPoint(points[0], points[1], points[2], 0.8f));
    scissors->CutDreads();
    // Checked before another frame is stepped: CutDreads has to shorten the expected length at
    // once.
    EXPECT_LT(cut->GetExpectedLength(), before);
    Frames();

    // Colour every lock with the spray can held over it.
    for (DreadStem* stem : std::vector<DreadStem*>(stems.begin(), stems.end())) {
        const auto p = stem->GetLastRenderedBasePoints();
        const Vector3 mid = QuadBezierUtils::EvalBezierPoint(p[0], p[1], p[2], 0.5f);
        // Places the can so that its local point (0, 0.1, 0.04) lies on the middle of the lock.
        // Without rotation, a middle at (0, 1.6, 0) puts the can at (0, 1.5, -0.04).
        can->GetTransform()->SetPosition(mid - can->GetTransform()->Rotation() * Vector3(0, 0.1f, 0.04f));
        can->OnTrigger(1.0f);
        Frames(2);
        // Let go before the can moves on, so that the way to the next lock is not sprayed.
        can->OnTrigger(0.0f);
    }
    Frames();

    // The bell: the chapter's calculator scores the live dreads against the target set.
    GameScoreCalculator calc;
    const int stars = calc.CalculateScore(*chapter, scenario, *scenario.ExpectedResult(), customer, nullptr);
    EXPECT_GE(stars, 1);
    // The star count does not tell colour from position, so the comparison is also run directly
    // and its parts are checked one by one.
    const auto match = DreadTaskMatchEvaluator::CompareToScenarioTarget(
            *DreadRegistry::Instance()->CompStateRecorder(), *frame, *dreads->EvalArea(), dreads->LiveDreads(),
            scenario);
    EXPECT_GT(match.colAvg, 0.9f) << "sprayed in the target's colour";
    EXPECT_GT(match.posClassic, 0.0f) << "grown where the target's locks are";
    std::printf("dread chapter: %d stars, classic %.2f, colour %.2f\n", stars, match.posClassic, match.colAvg);
}

}  // namespace
}  // namespace Game
