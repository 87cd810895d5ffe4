#include "core/scoring/ResultEvaluator.h"

#include "core/scoring/TestImageColorBuffer.h"
#include "core/scoring/TestImageSimilarity.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Wait.h"

namespace Game {

ResultEvaluator::ResultEvaluator(engine::MonoBehaviour& owner, const CharacterResult& characterResult,
                                 engine::PaintableTexture* paintTexture, const ResultTexture& target, std::string name)
    : _owner(&owner), _paintTexture(paintTexture), _name(std::move(name)), _resTex(target.DeepClone()) {
    const SimilaritySettingsCommon common = characterResult.TargetResult().similaritySettingsCommon;
    _maskPixels = std::make_shared<Zib::ImageProcessing::TestImageColorBuffer>(_name + " mask");
    if (_resTex.settings.maskTexture)
        _maskLoad =
                _owner->StartCoroutine(_maskPixels->LoadFrom(_resTex.settings.maskTexture, common.resizeSampleSize, 0));
    if (CanEvaluate()) {
        _tester = std::make_unique<Zib::ImageProcessing::TestImageSimilarity>(_resTex.settings, common, _maskPixels,
                                                                              _name);
        _expectedLoad = _owner->StartCoroutine(_tester->LoadExpectedPixelBuffer(_resTex.texture));
    }
}

ResultEvaluator::~ResultEvaluator() {
    // The routines run on the owner, which outlives this evaluator (a new session's target replaces it while its
    // run may still be scheduled): they read the tester and the samples freed here, so they stop first.
    _owner->StopCoroutine(_running);
    _owner->StopCoroutine(_maskLoad);
    _owner->StopCoroutine(_expectedLoad);
    Dispose();
}

bool ResultEvaluator::EvalInProcess() const {
    // A run whose routine was stopped with its host (the customer hidden) is over, whatever the flag says.
    return _evalInProcess && _running.IsRunning();
}

// The stamps are unscaled seconds of the frames run so far: the frames' own deltas, not a clock read in between,
// so that a run stepped at a fixed delta decides its re-runs the same way on every machine, and a paused or slowed
// game clock stretches the wait but not the stamps.
float ResultEvaluator::Now() { return engine::Time::UnscaledTime(); }

const engine::WaitAwaiter& ResultEvaluator::EvalWait() {
    static const engine::WaitAwaiter wait = engine::Wait::Seconds(EvalTimeout);
    return wait;
}

void ResultEvaluator::EvaluateRequest(bool forced) {
    if (EvalInProcess()) {
        if (!forced) _lastEvalReqTime = Now();
        return;
    }
    _lastEvalTime = Now();
    _running = _owner->StartCoroutine(Evaluate());
}

engine::Routine ResultEvaluator::Evaluate() {
    _evalInProcess = true;
    ++_evaluationCount;
    co_await DoEval();
    _onEvaluationFinished.Invoke();
    co_await engine::WaitAwaiter(EvalWait());
    co_await engine::Wait::NextFrame();
    _evalInProcess = false;
    if (_lastEvalTime - _lastEvalReqTime < EvalTimeout) EvaluateRequest(true);
}

engine::Routine ResultEvaluator::DoEval() {
    co_await LoadResultPixelBuffer();
    if (CanEvaluate() && _tester && _tester->AreBuffersLoaded()) co_await _tester->Test(_similarityResult);
}

engine::Routine ResultEvaluator::LoadResultPixelBuffer() {
    engine::PaintableTexture* paint = _paintTexture.Get();
    if (!paint || !_tester) co_return;
    std::shared_ptr<engine::Texture> current = paint->Current();
    if (!current) co_return;
    co_await _tester->LoadResultPixelBuffer(std::move(current));
}

void ResultEvaluator::Dispose() {
    if (_maskPixels) _maskPixels->Dispose();
    if (_tester) _tester->Dispose();
}

}  // namespace Game
