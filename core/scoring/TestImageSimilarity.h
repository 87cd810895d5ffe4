#pragma once

#include <memory>
#include <string>

#include "core/scoring/SimilaritySettings.h"
#include "core/scoring/TestImageColorBuffer.h"
#include "engine/routine/Routine.h"

namespace engine {
class Texture;
}

namespace Zib::ImageProcessing {

struct SimilarityResult;

/// One comparison set-up: the painted (result) and target (expected) samples, owned here, and the mask sample,
/// shared with the caller. All three are sampled at the common sample size; result and expected with the item's
/// blur, the mask without.
class TestImageSimilarity {
public:
    TestImageSimilarity(Game::SimilaritySettingsItem itemSettings, Game::SimilaritySettingsCommon globalSettings,
                        std::shared_ptr<TestImageColorBuffer> maskPixels, std::string name);
    ~TestImageSimilarity() { Dispose(); }

    /// Samples the target texture.
    engine::Routine LoadExpectedPixelBuffer(std::shared_ptr<engine::Texture> texture);
    /// Samples the painted texture.
    engine::Routine LoadResultPixelBuffer(std::shared_ptr<engine::Texture> texture);
    /// Result, expected and mask samples are all loaded.
    bool AreBuffersLoaded() const;
    /// The common sample size.
    int ResizeSampleSize() const { return _globalSettings.resizeSampleSize; }
    /// Compares the three samples in parallel jobs (polled once a frame) and stores the score in similarityResult.
    engine::Routine Test(SimilarityResult& similarityResult);
    /// Frees the expected, then the result sample (the mask is the caller's).
    void Dispose();

    /// Name for logs.
    const std::string& Name() const { return _name; }
    /// The samples.
    const TestImageColorBuffer& ResultPixels() const { return _resultPixels; }
    const TestImageColorBuffer& ExpectedPixels() const { return _expectedPixels; }

private:
    engine::Routine CompareItem(SimilarityResult& similarityResult);

    std::string _name;
    Game::SimilaritySettingsCommon _globalSettings;
    Game::SimilaritySettingsItem _itemSettings;
    TestImageColorBuffer _resultPixels, _expectedPixels;
    std::shared_ptr<TestImageColorBuffer> _maskPixels;
};

}  // namespace Zib::ImageProcessing
