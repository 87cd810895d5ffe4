#pragma once

#include <limits>
#include <memory>
#include <string>

#include "core/content/CharacterResult.h"
#include "core/scoring/SimilarityResult.h"
#include "engine/routine/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"

namespace engine {
class MonoBehaviour;
class PaintableTexture;
}  // namespace engine

namespace Zib::ImageProcessing {
class TestImageColorBuffer;
class TestImageSimilarity;
}  // namespace Zib::ImageProcessing

namespace Game {

/// Keeps one similarity score between a paint texture of the customer and one target texture. Runs one evaluation
/// at a time (sample, compare, raise OnEvaluationFinished, then wait 1.5 s of game time and one frame); requests
/// that arrive meanwhile collapse into a single re-run right after it. Its routines run on the owner and end
/// with it, or with the evaluator when it goes first. Main thread only.
class ResultEvaluator {
public:
    /// Seconds between evaluations.
    static constexpr float EvalTimeout = 1.5f;
    /// The wait between evaluations, EvalTimeout seconds of game time; one object for the process, and every
    /// evaluation awaits its own copy.
    static const engine::WaitAwaiter& EvalWait();

    /// Starts loading the mask and (when the target can be evaluated) the target samples on owner. The common
    /// sample settings come from characterResult's effective target, also for the bald target.
    ResultEvaluator(engine::MonoBehaviour& owner, const CharacterResult& characterResult,
                    engine::PaintableTexture* paintTexture, const ResultTexture& target, std::string name);
    ~ResultEvaluator();
    ResultEvaluator(const ResultEvaluator&) = delete;
    ResultEvaluator& operator=(const ResultEvaluator&) = delete;

    /// Starts an evaluation when none runs; otherwise remembers a non-forced request's time (forced ones are
    /// dropped) so that one more run follows the current one.
    void EvaluateRequest(bool forced);
    /// EvaluateRequest(false).
    void EvaluateIntermediateRequest() { EvaluateRequest(false); }

    /// Score of the last completed comparison, 0..1 (0 before the first).
    float Score() const { return _similarityResult.comparisonResult; }
    /// The target has both a texture and a mask.
    bool CanEvaluate() const { return _resTex.CanEvaluate(); }
    /// The target texture with its settings and thresholds.
    const ResultTexture& ResTex() const { return _resTex; }
    /// "Height" or "Color".
    const std::string& Name() const { return _name; }
    /// An evaluation is running.
    bool EvalInProcess() const;
    /// Raised after every comparison step, before the wait.
    engine::Event<>& OnEvaluationFinished() { return _onEvaluationFinished; }
    /// Evaluations started so far (for the debug overlay and tests).
    int EvaluationCount() const { return _evaluationCount; }
    /// Frees the mask, then the tester's samples. Safe during an evaluation (its jobs keep what they use).
    void Dispose();

private:
    static float Now();
    engine::Routine Evaluate();
    engine::Routine DoEval();
    engine::Routine LoadResultPixelBuffer();

    engine::Event<> _onEvaluationFinished;
    engine::MonoBehaviour* _owner;  // the hair that owns this evaluator; it outlives it
    engine::Ref<engine::PaintableTexture> _paintTexture;
    std::string _name;
    ResultTexture _resTex;
    Zib::ImageProcessing::SimilarityResult _similarityResult;
    std::shared_ptr<Zib::ImageProcessing::TestImageColorBuffer> _maskPixels;
    std::unique_ptr<Zib::ImageProcessing::TestImageSimilarity> _tester;
    engine::Coroutine _running;       // the evaluation
    engine::Coroutine _maskLoad;      // the mask's sampling
    engine::Coroutine _expectedLoad;  // the target's sampling
    bool _evalInProcess = false;
    // No request recorded yet: far enough back that a first run in the first 1.5 s is not followed by another.
    float _lastEvalReqTime = -std::numeric_limits<float>::infinity();
    float _lastEvalTime = 0.0f;
    int _evaluationCount = 0;
};

}  // namespace Game
