/*
 * Scores how closely a painted texture matches its target within a mask. The two load routines
 * must have finished, and the caller must have loaded the shared mask, before Test is run.
 * CompareItem then hands the three pixel arrays to a parallel job, waits for it and turns the
 * job's marks into one score.
 */
#include "core/scoring/TestImageSimilarity.h"

#include "core/scoring/ImageSimilarityTest.h"
#include "core/scoring/SimilarityResult.h"
#include "engine/io/Log.h"
#include "engine/routine/Wait.h"

namespace Zib::ImageProcessing {

TestImageSimilarity::TestImageSimilarity(Game::SimilaritySettingsItem itemSettings,
                                         Game::SimilaritySettingsCommon globalSettings,
                                         std::shared_ptr<TestImageColorBuffer> maskPixels, std::string name)
    : _name(std::move(name)),
      _globalSettings(globalSettings),
      _itemSettings(std::move(itemSettings)),
      _resultPixels(_name + " result"),
      _expectedPixels(_name + " expected"),
      _maskPixels(std::move(maskPixels)) {}

// Size and blur are the same as for the result sample, so equal indices mean the same place in
// both pictures.
engine::Routine TestImageSimilarity::LoadExpectedPixelBuffer(std::shared_ptr<engine::Texture> texture) {
    co_await _expectedPixels.LoadFrom(std::move(texture), _globalSettings.resizeSampleSize, _itemSettings.blurRadius);
}

engine::Routine TestImageSimilarity::LoadResultPixelBuffer(std::shared_ptr<engine::Texture> texture) {
    co_await _resultPixels.LoadFrom(std::move(texture), _globalSettings.resizeSampleSize, _itemSettings.blurRadius);
}

bool TestImageSimilarity::AreBuffersLoaded() const {
    return _resultPixels.IsLoaded() && _expectedPixels.IsLoaded() && _maskPixels && _maskPixels->IsLoaded();
}

// The reference is kept across the wait, so similarityResult and this object must live until the
// routine ends.
engine::Routine TestImageSimilarity::Test(SimilarityResult& similarityResult) {
    co_await CompareItem(similarityResult);
}

engine::Routine TestImageSimilarity::CompareItem(SimilarityResult& similarityResult) {
    const std::size_t n = static_cast<std::size_t>(_resultPixels.Length());
    // The loaded check comes first because it also rules out a null _maskPixels, which the last
    // test dereferences.
    if (!AreBuffersLoaded() || static_cast<std::size_t>(_expectedPixels.Length()) != n ||
        static_cast<std::size_t>(_maskPixels->Length()) != n) {
        // similarityResult keeps its earlier value here, so a skipped comparison can't be told
        // from its score alone.
        engine::Log::Warning("Cannot compare " + _name + ": the samples are not all loaded at one size.");
        co_return;
    }
    ImageSimilarityTest::ParallelJob job;
    job.resultPixels = _resultPixels.ColorArray();
    job.expectedPixels = _expectedPixels.ColorArray();
    job.maskPixels = _maskPixels->ColorArray();
    job.comparisonType = _itemSettings.comparisonType;
    job.treshold = _itemSettings.treshold;
    engine::JobHandle handle = job.Schedule(n, 128);
    co_await engine::Wait::Until([&handle] { return handle.IsCompleted(); });
    handle.Complete();
    similarityResult.comparisonResult = ImageSimilarityTest::ScoreFromMarks(job.result.AsSpan());
    job.result = {};
}

void TestImageSimilarity::Dispose() {
    _expectedPixels.Dispose();
    _resultPixels.Dispose();
}

}  // namespace Zib::ImageProcessing
