/*
 * Drives a real hair, paintable and evaluators through engine frames and checks which strokes
 * count, how scores combine and what happens when targets are replaced. The paint starts black, so
 * flat or split targets give scores that can be worked out by hand. Scores arrive some frames
 * after assignment, so the tests count finish events and step until enough have come. The last two
 * tests cover the concave collider and the material handling of the base hair on objects of their
 * own.
 */
#include "core/scoring/SculptableHair.h"

#include <gtest/gtest.h>

#include "core/scoring/HairAutoConcaveCollider.h"
#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/ScoringTestFixture.h"
#include "core/scoring/Skin.h"
#include "engine/core/Transform.h"

namespace Game {
namespace {

using engine::Color;

const Color kBlack(0, 0, 0, 1), kRed(1, 0, 0, 1);

class SculptableHairTest : public test::ScoringFixture {};

TEST_F(SculptableHairTest, OnlyFinishedStrokesAfterActivationCountAndRequestEvaluations) {
    MakeHair();
    int heightChanged = 0, colorChanged = 0, triggered = 0;
    hair->OnHeightChanged.Subscribe([&] { ++heightChanged; });
    hair->OnColorChanged.Subscribe([&] { ++colorChanged; });
    hair->OnEvaluationTriggered.Subscribe([&] { ++triggered; });
    // The stroke listener is attached on activation, so this event reaches no handler of the hair;
    // the counters checked further down confirm it.
    height->OnModified.Invoke(false);
    EXPECT_FALSE(hair->HeightModified()) << "before activation strokes do not count";

    paintable->Activate();
    auto result = Result(Target(test::FlatTexture(kPaintSize, kBlack)), Target(test::FlatTexture(kPaintSize, kRed)));
    hair->AssignDesiredResult(*result);
    // Assigning the targets started evaluations but raised no trigger event, so the sum of 0 below
    // covers the assignment as well as the previews.
    height->OnModified.Invoke(true);
    color->OnModified.Invoke(true);
    EXPECT_FALSE(hair->HeightModified());
    EXPECT_FALSE(hair->ColorModified());
    EXPECT_EQ(heightChanged + colorChanged + triggered, 0) << "previews change nothing";

    height->OnModified.Invoke(false);
    EXPECT_TRUE(hair->HeightModified());
    EXPECT_FALSE(hair->ColorModified());
    EXPECT_EQ(heightChanged, 1);
    EXPECT_EQ(triggered, 1) << "height evaluator only: no bald target";
    // No frame has been stepped, so the evaluations started by the assignment are still running.
    // The count still goes to 2 because the event reports the request, not a new run.
    color->OnModified.Invoke(false);
    EXPECT_TRUE(hair->ColorModified());
    EXPECT_EQ(colorChanged, 1);
    EXPECT_EQ(triggered, 2);
}

TEST_F(SculptableHairTest, MatchPercentagesFollowTheEvaluatorsThatExist) {
    MakeHair();
    paintable->Activate();
    EXPECT_EQ(hair->MatchTargetPercentage(), 0.0f) << "nothing before the target is assigned";
    EXPECT_FALSE(hair->IsLoaded());

    // Colour only: the hair's colour starts black, the target's left quarter is red.
    auto colorOnly = Result(ResultTexture{}, Target(test::SplitTexture(kPaintSize, kPaintSize / 4, kRed, kBlack)));
    // Added to show that bald stays out of the total: colour gives 0.75 and bald 1, and a mean of
    // the two would be 0.875 instead of the 0.75 expected below.
    colorOnly->baldResult.height = Target(test::FlatTexture(kPaintSize, kBlack));
    hair->AssignDesiredResult(*colorOnly);
    int finished = 0;
    hair->OnEvaluationFinished.Subscribe([&] { ++finished; });
    // One finish each from the colour and the bald evaluator. Subscribing after the assignment is
    // early enough, as no frame has run in between.
    StepUntil([&] { return finished >= 2; });
    EXPECT_EQ(hair->HeightEvaluator(), nullptr);
    // The target is red in 16 of 64 columns, which is 4 of 16 at the sample size; the other 12
    // match the black paint, so 12 / 16 = 0.75.
    EXPECT_FLOAT_EQ(hair->ColorTextureMatchTargetPercentage(), 0.75f);
    EXPECT_FLOAT_EQ(hair->MatchTargetPercentage(), 0.75f);
    EXPECT_FLOAT_EQ(hair->BaldTextureMatchTargetPercentage(), 1.0f) << "bald is reported without a height target";
    EXPECT_TRUE(hair->IsEvaluatingColor());
    EXPECT_FALSE(hair->IsEvaluatingHeight());

    // Neither target evaluable: loaded, and every percentage stays 0.
    SculptableHair* other = MakeHair();
    // MakeHair has repointed the fixture's paintable at the second hair, so this activates that
    // one.
    paintable->Activate();
    other->AssignDesiredResult(*Result(ResultTexture{}));
    EXPECT_TRUE(other->IsLoaded());
    EXPECT_EQ(other->MatchTargetPercentage(), 0.0f);
}

TEST_F(SculptableHairTest, ANewTargetWhileAnEvaluationIsScheduledStopsTheOldOne) {
    MakeHair();
    paintable->Activate();
    const auto first =
            Result(Target(test::FlatTexture(kPaintSize, kBlack)), Target(test::FlatTexture(kPaintSize, kRed)));
    // The two results differ in the colour target: against black paint, red scores 0 and black
    // scores 1. The final colour score thus tells which target was compared.
    hair->AssignDesiredResult(*first);
    Step();  // the first runs and the target samples are under way
    ASSERT_TRUE(hair->AnyEvalInProcess());
    // A second start of the session assigns again: the old evaluators go while their routines are scheduled.
    const auto second =
            Result(Target(test::FlatTexture(kPaintSize, kBlack)), Target(test::FlatTexture(kPaintSize, kBlack)));
    hair->AssignDesiredResult(*second);
    int finished = 0;
    hair->OnEvaluationFinished.Subscribe([&] { ++finished; });
    // Waiting for the runs to end as well, not just for two finishes, gives a wrongly queued
    // re-run the chance to start and show up in EvaluationCount. The pause of 1.5 s is about 45
    // frames, well inside the 200-frame limit.
    StepUntil([&] { return finished >= 2 && !hair->AnyEvalInProcess(); });
    EXPECT_EQ(hair->HeightEvaluator()->EvaluationCount(), 1);
    EXPECT_FLOAT_EQ(hair->ColorTextureMatchTargetPercentage(), 1.0f) << "the new target is the one compared";
}

TEST_F(SculptableHairTest, BothTargetsAverageAndLoadingALookResetsThePaint) {
    MakeHair();
    paintable->Activate();
    // Loaded after activation, so a paint layer exists and the slot has to be pointed back at it
    // once the base setter has run.
    hair->LoadFromStartingLook(StartingLook{test::FlatTexture(kPaintSize, kRed), nullptr});
    EXPECT_EQ(height->Current()->CpuPixels().Get(0), kRed) << "the paint layer is cleared to the loaded texture";
    EXPECT_EQ(hair->GetHeightTexture(), height->Current()) << "the slot still shows the paint layer";
    auto result = Result(Target(test::FlatTexture(kPaintSize, kRed)), Target(test::FlatTexture(kPaintSize, kRed)));
    hair->AssignDesiredResult(*result);
    int finished = 0;
    hair->OnEvaluationFinished.Subscribe([&] { ++finished; });
    StepUntil([&] { return finished >= 2; });
    EXPECT_FLOAT_EQ(hair->HeightTextureMatchTargetPercentage(), 1.0f);
    EXPECT_FLOAT_EQ(hair->ColorTextureMatchTargetPercentage(), 0.0f);
    // (1 + 0) / 2. Unequal scores are used on purpose: reading just one evaluator would give 1 or
    // 0.
    EXPECT_FLOAT_EQ(hair->MatchTargetPercentage(), 0.5f);
}

TEST_F(SculptableHairTest, ConcaveCollidersGoOnTheLayerMatchingTheMesh) {
    // Both rounds name the object "Brows", so the expected layer can come only from the object's
    // own layer and not from its name.
    for (const auto& [layer, expected] :
         {std::pair{Layers::Eyebrows, Layers::EyebrowsConcave}, {Layers::Hair, Layers::HairConcave}}) {
        engine::GameObject* go = engine::GameObject::Create("Brows");
        go->SetLayer(layer);
        go->AddComponent<engine::MeshCollider>()->SetSharedMesh(engine::test::MakeQuadMesh(1.0f));
        go->AddComponent<HairAutoConcaveCollider>()->Init();
        // The search starts at this round's object, so the child left from the previous round is
        // not found by mistake.
        engine::Transform* child = go->GetTransform()->Find("Brows_ConcaveCollider");
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetGameObject()->Layer(), expected);
        auto* collider = child->GetGameObject()->GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->Convex());
        EXPECT_EQ(collider->SharedMesh(), go->GetComponent<engine::MeshCollider>()->SharedMesh());
    }
}

TEST_F(SculptableHairTest, ReplacingTheMaterialDestroysTheOldCopyAndSharesTheNew) {
    engine::GameObject* go = engine::GameObject::Create("Body");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto authored = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"), "Skin");
    renderer->SetSharedMaterial(authored);
    engine::GameObject* brows = engine::GameObject::Create("Brows");
    auto* browsRenderer = brows->AddComponent<engine::MeshRenderer>();
    auto* hairMesh = go->AddComponent<Hair>();
    // The second renderer sits on a separate object, which lets it outlive the mesh and be
    // inspected at the end of the test.
    hairMesh->SetSameMaterialRenderers({engine::Ref<engine::Renderer>(browsRenderer)});
    hairMesh->Init();
    // Holding the shared pointer keeps the C++ object readable after the engine has destroyed the
    // material, which the IsDestroyed check needs.
    const auto first = hairMesh->Material();
    ASSERT_NE(first, authored) << "the mesh gets its own copy";
    EXPECT_EQ(renderer->SharedMaterial(), first);
    EXPECT_EQ(browsRenderer->SharedMaterial(), first);
    // The colour must land in the copy alone; written to the authored material, it would show on
    // everything else that uses it.
    hairMesh->SetSkinColor(kRed);
    EXPECT_EQ(first->GetColor("_SkinColor"), kRed);
    EXPECT_FALSE(authored->HasProperty("_SkinColor"));

    // Passing the authored material again still replaces the copy: the first one is destroyed and
    // both renderers move to the new one.
    hairMesh->SetMaterial(authored);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(browsRenderer->SharedMaterial(), hairMesh->Material());
    // Destroys the mesh at once, without stepping a frame. The other renderer survives and still
    // refers to the shared copy, so its destroyed state can be read there.
    engine::Object::DestroyImmediate(go);
    EXPECT_TRUE(browsRenderer->SharedMaterial()->IsDestroyed()) << "the copy goes with the mesh";
}

}  // namespace
}  // namespace Game
