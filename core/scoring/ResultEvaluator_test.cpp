#include "core/scoring/ResultEvaluator.h"

#include <gtest/gtest.h>

#include "core/scoring/ScoringTestFixture.h"
#include "core/scoring/TestImageColorBuffer.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace Game {
namespace {

using engine::Color;

const Color kBlack(0, 0, 0, 1), kRed(1, 0, 0, 1);

class Host final : public engine::MonoBehaviour {};

class ResultEvaluatorTest : public test::ScoringFixture {
protected:
    // A height target whose left half is red; the painted hair starts black, so the first score is 0.5.
    ResultEvaluator* Start(int blurRadius = 0) {
        MakeHair();
        paintable->Activate();
        result = Result(Target(test::SplitTexture(kPaintSize, kPaintSize / 2, kRed, kBlack), blurRadius));
        hair->AssignDesiredResult(*result);
        ResultEvaluator* e = hair->HeightEvaluator();
        finished = 0;
        e->OnEvaluationFinished().Subscribe([this] { ++finished; });
        return e;
    }
    // Frames until the running evaluation is over (comparison, 1.5 s and one frame).
    void RunOut(ResultEvaluator* e) {
        StepUntil([e] { return !e->EvalInProcess(); });
    }

    std::shared_ptr<CharacterResult> result;
    int finished = 0;
};

TEST_F(ResultEvaluatorTest, ScoresTheFractionOfMaskedPixelsThatMatch) {
    ResultEvaluator* e = Start();
    EXPECT_TRUE(e->EvalInProcess());
    StepUntil([this] { return finished > 0; });
    EXPECT_FLOAT_EQ(e->Score(), 0.5f);
    RunOut(e);
    PaintAll(height, kRed);
    StepUntil([this] { return finished > 1; });
    EXPECT_FLOAT_EQ(e->Score(), 0.5f) << "now the right half differs";
    EXPECT_FLOAT_EQ(hair->HeightTextureMatchTargetPercentage(), 0.5f);
}

TEST_F(ResultEvaluatorTest, RunsOnceWithoutStrokesAndFinishesBeforeTheWait) {
    ResultEvaluator* e = Start();
    const int frames = StepUntil([this] { return finished > 0; });
    EXPECT_LT(frames, 10) << "the comparison takes a few frames, not the 1.5 s wait";
    EXPECT_TRUE(e->EvalInProcess()) << "the wait follows the finish event";
    Step(120);
    EXPECT_EQ(e->EvaluationCount(), 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(ResultEvaluatorTest, RequestsDuringAComparisonCollapseIntoOneRerun) {
    ResultEvaluator* e = Start();
    Step();
    ASSERT_EQ(finished, 0) << "still comparing";
    for (int i = 0; i < 10; ++i) PaintAll(height, kRed);
    Step(200);
    EXPECT_EQ(e->EvaluationCount(), 2);
    EXPECT_EQ(finished, 2);
}

TEST_F(ResultEvaluatorTest, ARequestInTheWaitCausesTwoMoreRuns) {
    // The re-run starts less than 1.5 s after the request recorded during the wait, so one more follows it.
    ResultEvaluator* e = Start();
    StepUntil([this] { return finished > 0; });
    Step(30);  // 1 s into the wait
    PaintAll(height, kRed);
    Step(300);
    EXPECT_EQ(e->EvaluationCount(), 3);
}

TEST_F(ResultEvaluatorTest, RerunsFollowTheFramesNotTheClock) {
    // Frames of a fixed delta while the engine's clock stands still: the re-runs are decided on the frames' time,
    // as the 1.5 s wait is, so a request in the wait still gives exactly two more runs (not one after another).
    ResultEvaluator* e = Start();
    const auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            engine::JobSystem::CompleteAll();
            GetEngine().Step(1.0f / 30.0f);
        }
    };
    while (finished == 0) frames(1);
    frames(30);
    PaintAll(height, kRed);
    frames(300);
    EXPECT_EQ(e->EvaluationCount(), 3);
}

TEST_F(ResultEvaluatorTest, AStrokeJustBeforeARunStartsIsFollowedByOneMore) {
    ResultEvaluator* e = Start();
    StepUntil([this] { return finished > 0; });
    Step(39);  // 0.2 s before the wait and its extra frame end
    PaintAll(height, kRed);
    StepUntil([e] { return e->EvaluationCount() == 2; });
    Step(300);
    EXPECT_EQ(e->EvaluationCount(), 3);
}

TEST_F(ResultEvaluatorTest, AFailedReadBackIsNeverScored) {
    ResultEvaluator* e = Start();
    StepUntil([this] { return finished > 0; });
    RunOut(e);
    ASSERT_FLOAT_EQ(e->Score(), 0.5f);
    engine::AsyncGPUReadback::FailNextRequests(1);
    PaintAll(height, kRed);
    StepUntil([this] { return finished > 1; });
    EXPECT_FLOAT_EQ(e->Score(), 0.5f) << "the score keeps its last value";
    EXPECT_TRUE(Logs().Contains(engine::LogType::Warning, "read-back"));
}

TEST_F(ResultEvaluatorTest, WithoutReadBackSupportNoScoreIsEverMade) {
    engine::AsyncGPUReadback::SetSupported(false);
    ResultEvaluator* e = Start();
    Step(100);
    EXPECT_EQ(e->Score(), 0.0f);
    EXPECT_TRUE(Logs().Contains("not implemented"));
}

TEST_F(ResultEvaluatorTest, AFailedReadBackLeavesTheSampleUnloadedWithoutPixels) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    auto texture = test::FlatTexture(kPaintSize, kRed);
    Zib::ImageProcessing::TestImageColorBuffer sample("result");
    // Failing on a fresh buffer, and after a good load: neither keeps pixels that could be scored.
    for (bool loadedBefore : {false, true}) {
        if (loadedBefore) {
            host->StartCoroutine(sample.LoadFrom(texture, kSample, 2));
            StepUntil([&] { return sample.IsLoaded(); });
            ASSERT_EQ(sample.Length(), kSample * kSample);
        }
        Logs().Clear();
        engine::AsyncGPUReadback::FailNextRequests(1);
        host->StartCoroutine(sample.LoadFrom(texture, kSample, 2));
        Step(3);
        EXPECT_FALSE(sample.IsLoaded()) << loadedBefore;
        EXPECT_EQ(sample.Length(), 0) << loadedBefore;
        EXPECT_EQ(sample.ColorArray().Length(), 0u) << loadedBefore;
        EXPECT_EQ(Logs().Count(engine::LogType::Warning), 1u) << loadedBefore;
        EXPECT_TRUE(Logs().Contains(engine::LogType::Warning, "read-back of result")) << loadedBefore;
    }
}

TEST_F(ResultEvaluatorTest, DestroyingTheHairDuringAReadBackOrABlurEndsAtOnce) {
    // The hair goes 0 frames after the evaluators start (their read-backs pending), or 1 or 2 frames after (the
    // samples being blurred and compared). Nothing waits for the GPU: it is gone after the frame it was destroyed
    // in, and the read-backs still outstanding end on their own without writing into what was freed.
    for (int frames : {0, 1, 2}) {
        Start(4);
        if (frames == 0) {
            EXPECT_GT(engine::AsyncGPUReadback::PendingCount(), 0);
        }
        Step(frames);
        engine::Ref<SculptableHair> gone(hair);
        engine::Object::Destroy(hair->GetGameObject());
        Step();
        EXPECT_FALSE(gone) << frames;
        Step(2);
        EXPECT_EQ(engine::AsyncGPUReadback::PendingCount(), 0) << frames;
    }
}

}  // namespace
}  // namespace Game
