#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/scoring/SimilaritySettings.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace Zib::ImageProcessing {

using Game::ComparisonType;

/// The pixel tests that decide whether a painted pixel is close enough to its target pixel, and the jobs that
/// apply them to whole samples. Alpha never takes part.
class ImageSimilarityTest {
public:
    /// Mask pixels whose red + green + blue is at or below this are not compared.
    static constexpr int MaskMinSum = 10;
    /// Per-pixel marks of ParallelJob.
    static constexpr std::uint8_t NotCounted = 0, Different = 1, Similar = 2;

    /// Equal red + green + blue sums are similar whatever the type; otherwise the type's test with the threshold.
    static bool CompareColors(engine::Color32 a, engine::Color32 b, ComparisonType type, float threshold);
    /// |sum of the channel differences| < threshold x 255.
    static bool CompareRGB(engine::Color32 a, engine::Color32 b, float threshold);
    /// |sum of the H, S, V differences| < threshold x 3.
    static bool CompareHSV(engine::Color32 a, engine::Color32 b, float threshold);
    /// |sum of the Y, U, V differences| < threshold x 3.
    static bool CompareYUV(engine::Color32 a, engine::Color32 b, float threshold);
    /// Sum of the signed byte differences a - b over red, green and blue.
    static int RGBDelta(engine::Color32 a, engine::Color32 b);
    /// Sum of the signed H, S, V differences (each 0..1).
    static float HSVDelta(engine::Color32 a, engine::Color32 b);
    /// Sum of the signed Y, U, V differences.
    static float YUVDelta(engine::Color32 a, engine::Color32 b);
    /// (Y, U, V) of a colour whose channels are 0..1.
    static engine::Vector3 RGB2YUV(const engine::Color& color);
    /// (H, S, V) of a colour whose channels are 0..1, by the hexcone model; hue as a fraction of a turn.
    static engine::Vector3 RGB2HSV(const engine::Color& color);
    /// Red + green + blue.
    static int PixelRGBSum(engine::Color32 pixel) { return pixel.r + pixel.g + pixel.b; }
    /// The two red + green + blue sums are equal.
    static bool AreEqual(engine::Color32 a, engine::Color32 b) { return PixelRGBSum(a) == PixelRGBSum(b); }

    /// Marks every pixel Similar, Different or NotCounted, in parallel batches on the job system.
    struct ParallelJob {
        engine::NativeArray<engine::Color32> resultPixels, expectedPixels, maskPixels;
        bool skipMaskValidation = false;
        ComparisonType comparisonType = ComparisonType::YUV;
        float treshold = 0.05f;
        engine::NativeArray<std::uint8_t> result;  ///< one mark per pixel; made by Schedule

        /// The mark of one pixel.
        void Execute(std::size_t index) const;
        /// Makes the marks array (zeroed) and schedules every pixel in batches of batchSize, handed to the workers
        /// in groups of at least kPixelsPerTask pixels.
        engine::JobHandle Schedule(std::size_t length, std::size_t batchSize = 128);
        static constexpr std::size_t kPixelsPerTask = 2048;
    };

    /// The same test on one thread, counted as it goes.
    struct Job {
        engine::NativeArray<engine::Color32> resultPixels, expectedPixels, maskPixels;
        bool skipMaskValidation = false;
        ComparisonType comparisonType = ComparisonType::YUV;
        float treshold = 0.05f;
        float result = 0.0f;  ///< similar / counted; 0 when nothing is counted

        /// Runs the test over every pixel.
        void Execute();
    };

    /// Similar marks / counted marks; 0 when no pixel was counted (an empty mask must not pass any threshold).
    static float ScoreFromMarks(std::span<const std::uint8_t> marks);
};

}  // namespace Zib::ImageProcessing
