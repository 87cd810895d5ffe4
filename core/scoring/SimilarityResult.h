#pragma once

namespace Zib::ImageProcessing {

/// The score of one comparison: the fraction of counted pixels that are similar.
struct SimilarityResult {
    float comparisonResult = 0.0f;  ///< 0 until the first comparison
};

}  // namespace Zib::ImageProcessing
