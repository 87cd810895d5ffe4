/*
 * Checks the pixel similarity tests and the box blur against hand-computed cases and plain scalar
 * references. The scalar CompareColors is pinned down first by fixed colours, then serves as the
 * reference for the marks that the parallel job writes, and the tally of those marks in turn
 * checks the single-threaded job. The blur job is compared pixel by pixel with a float sliding
 * window written out here. Random samples come from fixed seeds, so a failure repeats on the next
 * run. A job needs its arrays and settings before Schedule, and its results are read only after
 * Complete.
 */
#include "core/scoring/ImageSimilarityTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/scoring/BoxBlurColor32Job.h"
#include "core/scoring/ColorExtensions.h"
#include "engine/io/Log.h"

namespace Zib::ImageProcessing {
namespace {

using engine::Color32;

// Channels must already lie in 0..255: the casts keep only the low byte, so 256 would become 0.
// Callers clamp or use a remainder first.
Color32 Px(int r, int g, int b, int a = 255) {
    return Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                   static_cast<std::uint8_t>(a));
}

TEST(PixelTest, FollowsTheRuleOfEachComparisonType) {
    struct Case {
        Color32 a, b;
        ComparisonType type;
        float threshold;
        bool similar;
        const char* why;
    };
    // With threshold 0 the strict < can never hold, as no absolute value is below 0. The rows that
    // expect true there can therefore pass only through the equal-sum rule, for example 255 + 0 +
    // 0 against 0 + 255 + 0.
    const Case cases[] = {
            {Px(255, 0, 0), Px(0, 255, 0), ComparisonType::RGB, 0.0f, true, "equal sums are similar (RGB)"},
            {Px(255, 0, 0), Px(0, 255, 0), ComparisonType::HSV, 0.0f, true, "equal sums are similar (HSV)"},
            {Px(255, 0, 0), Px(0, 255, 0), ComparisonType::YUV, 0.0f, true, "equal sums are similar (YUV)"},
            {Px(100, 100, 100), Px(104, 104, 104), ComparisonType::RGB, 0.05f, true, "12 < 12.75"},
            {Px(105, 104, 104), Px(100, 100, 100), ComparisonType::RGB, 0.05f, false, "13 is not below 12.75"},
            {Px(100, 100, 100), Px(100, 100, 100, 0), ComparisonType::RGB, 0.0f, true, "alpha never counts"},
            // Signed differences are summed before the absolute value: +20 red, -20 green cancel in RGB.
            {Px(120, 80, 50), Px(100, 100, 51), ComparisonType::RGB, 0.01f, true, "RGB differences cancel"},
            {Px(0, 0, 0), Px(255, 255, 255), ComparisonType::YUV, 0.05f, false, "black against white"},
            {Px(10, 20, 30), Px(200, 20, 30), ComparisonType::HSV, 0.05f, false, "a far hue"},
            {Px(0, 0, 0), Px(0, 0, 3), ComparisonType::HSV, 0.05f, false, "a near-black blue has full saturation"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageSimilarityTest::CompareColors(c.a, c.b, c.type, c.threshold), c.similar) << c.why;
    // The sums 0 and 27 differ, so the equal-sum rule cannot answer first, and a threshold of 1 is
    // wide enough for RGB to accept the pair (27 < 255). Only the type value itself can make the
    // result false.
    EXPECT_FALSE(ImageSimilarityTest::CompareColors(Px(0, 0, 0), Px(9, 9, 9), static_cast<ComparisonType>(7), 1.0f))
            << "an unknown type is never similar";
}

TEST(PixelTest, YuvAndHsvDifferencesCanCancelAcrossChannels) {
    // Over Y + U + V the weights of R, G, B sum to 0.767, -0.217 and 0.45: 50 less red and 177 less green
    // nearly cancel, though Y alone moves by almost half its range.
    const Color32 a = Px(100, 23, 100), b = Px(150, 200, 100);
    // Worked out: -38.35 + 38.409 = 0.059, which over 255 is about 0.0002, far below the YUV bound
    // of 0.05 x 3 = 0.15.
    EXPECT_NEAR(ImageSimilarityTest::YUVDelta(a, b), (0.767f * -50 - 0.217f * -177) / 255.0f, 1e-5f);
    EXPECT_GT(std::fabs(ImageSimilarityTest::RGB2YUV(engine::Color(a)).x -
                        ImageSimilarityTest::RGB2YUV(engine::Color(b)).x),
              0.4f);
    EXPECT_TRUE(ImageSimilarityTest::CompareColors(a, b, ComparisonType::YUV, 0.05f));
    // In RGB both differences have the same sign and add up: |-50 - 177| = 227, well above 12.75.
    EXPECT_FALSE(ImageSimilarityTest::CompareColors(a, b, ComparisonType::RGB, 0.05f));
    // Saturation up by 0.167 and value down by 0.314 (hue 0 for both) cancel to 0.147 < 0.15 in HSV.
    const Color32 c = Px(200, 100, 100), d = Px(120, 40, 40);
    EXPECT_NEAR(ImageSimilarityTest::HSVDelta(c, d), (0.5f - 80.0f / 120.0f) + (200.0f - 120.0f) / 255.0f, 1e-5f);
    EXPECT_TRUE(ImageSimilarityTest::CompareColors(c, d, ComparisonType::HSV, 0.05f));
    // The same pair does not cancel in YUV: 0.767 x 80 - 0.217 x 60 + 0.45 x 60 = 75.34, over 255
    // about 0.295, above 0.15.
    EXPECT_FALSE(ImageSimilarityTest::CompareColors(c, d, ComparisonType::YUV, 0.05f));
}

// Compares floats with ASSERT_EQ, without tolerance, so YUVDelta may be computed another way only
// if it rounds exactly like the formula for each pair tried.
TEST(PixelTest, YuvDeltaIsTheFormulaBitForBit) {
    std::mt19937 random(11);
    auto c = [](Color32 p) { return engine::Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1.0f); };
    for (int i = 0; i < 20000; ++i) {
        const Color32 a = Px(random() % 256, random() % 256, random() % 256),
                      b = Px(random() % 256, random() % 256, random() % 256);
        const engine::Vector3 ya = ImageSimilarityTest::RGB2YUV(c(a)), yb = ImageSimilarityTest::RGB2YUV(c(b));
        // The grouping is part of what is tested: float addition is not associative, so adding the
        // channel differences in another order can change the last bit.
        const float formula = (ya.x - yb.x) + (ya.y - yb.y) + (ya.z - yb.z);
        ASSERT_EQ(ImageSimilarityTest::YUVDelta(a, b), formula) << i;
    }
}

TEST(PixelTest, MaskThresholdAndScoreOfMarks) {
    std::vector<Color32> result{Px(10, 10, 10), Px(10, 10, 10), Px(10, 10, 10), Px(10, 10, 10)};
    std::vector<Color32> expected{Px(10, 10, 10), Px(200, 10, 10), Px(10, 10, 10), Px(200, 10, 10)};
    // The first two mask pixels sit on either side of MaskMinSum: 4 + 3 + 3 = 10 is still ignored,
    // 4 + 4 + 3 = 11 is compared.
    std::vector<Color32> mask{Px(4, 3, 3), Px(4, 4, 3), Px(255, 255, 255), Px(0, 0, 0)};
    ImageSimilarityTest::Job job;
    job.resultPixels = engine::NativeArray<Color32>(std::span<const Color32>(result), engine::Allocator::TempJob);
    job.expectedPixels = engine::NativeArray<Color32>(std::span<const Color32>(expected), engine::Allocator::TempJob);
    job.maskPixels = engine::NativeArray<Color32>(std::span<const Color32>(mask), engine::Allocator::TempJob);
    job.Execute();
    // Pixel 0 (mask sum 10) and 3 (black) are ignored; pixel 1 (sum 11) differs, pixel 2 matches.
    EXPECT_FLOAT_EQ(job.result, 0.5f);

    ImageSimilarityTest::ParallelJob parallel;
    parallel.resultPixels = job.resultPixels;
    parallel.expectedPixels = job.expectedPixels;
    parallel.maskPixels = job.maskPixels;
    // Schedule creates the marks array, so parallel.result has no marks to read before this call,
    // and they are final only once Complete returns.
    parallel.Schedule(4, 2).Complete();
    EXPECT_EQ(parallel.result.ToVector(), (std::vector<std::uint8_t>{0, 1, 2, 0}));
    EXPECT_FLOAT_EQ(ImageSimilarityTest::ScoreFromMarks(parallel.result.AsSpan()), 0.5f);

    job.skipMaskValidation = true;
    // Runs the same job object a second time, so Execute has to start its counts afresh. Pixels 0
    // and 2 match, 1 and 3 differ by 190 in red, giving 2 / 4.
    job.Execute();
    EXPECT_FLOAT_EQ(job.result, 0.5f) << "without the mask all four count, two match";
}

TEST(PixelTest, TheParallelJobMarksEveryPixelByThePixelTest) {
    // Random pixels near each other, so that all three marks occur, for every type and with the mask skipped.
    std::mt19937 random(13);
    // Larger than kPixelsPerTask (2048), so the work can be split among workers. Neither batch
    // size divides it: 128 leaves a last batch of 8 pixels, 37 one of 5.
    const std::size_t n = 5000;
    std::vector<Color32> a(n), b(n), m(n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = Px(random() % 256, random() % 256, random() % 256);
        // The cast comes before the subtraction because the generator's values are unsigned and
        // would wrap below zero. The shift is -50..50, clamped so that Px gets a valid byte.
        auto near = [&](int v) { return std::clamp(v + static_cast<int>(random() % 101) - 50, 0, 255); };
        b[i] = Px(near(a[i].r), near(a[i].g), near(a[i].b));
        // Red and green are each 0..7, so the sum runs from 0 to 14 and crosses the limit of 10.
        // 10 of the 64 combinations exceed it, so roughly 780 of the 5000 pixels are counted.
        m[i] = Px(random() % 8, random() % 8, 0);
    }
    // Batches of 128 pixels run whole vectors only; batches of 37 also each narrower SIMD step and the scalar tail.
    for (ComparisonType type : {ComparisonType::RGB, ComparisonType::HSV, ComparisonType::YUV})
        for (bool skip : {false, true})
            for (std::size_t batch : {128u, 37u}) {
                ImageSimilarityTest::ParallelJob job;
                job.resultPixels =
                        engine::NativeArray<Color32>(std::span<const Color32>(a), engine::Allocator::TempJob);
                job.expectedPixels =
                        engine::NativeArray<Color32>(std::span<const Color32>(b), engine::Allocator::TempJob);
                job.maskPixels = engine::NativeArray<Color32>(std::span<const Color32>(m), engine::Allocator::TempJob);
                job.comparisonType = type;
                job.skipMaskValidation = skip;
                job.Schedule(n, batch).Complete();
                int marks[3] = {0, 0, 0};
                for (std::size_t i = 0; i < n; ++i) {
                    const bool counted =
                            skip || ImageSimilarityTest::PixelRGBSum(m[i]) > ImageSimilarityTest::MaskMinSum;
                    const bool similar = ImageSimilarityTest::CompareColors(a[i], b[i], type, 0.05f);
                    // Relies on the values of the marks: a bool adds 0 or 1, giving Different (1)
                    // or Similar (2), while NotCounted is 0. The same number indexes the tally
                    // below.
                    const int expected = counted ? 1 + similar : 0;
                    ASSERT_EQ(job.result[i], expected)
                            << static_cast<int>(type) << " skip " << skip << " batch " << batch << " pixel " << i;
                    ++marks[expected];
                }
                // The product is positive only if both tallies are non-zero, which keeps the
                // comparison from passing on a sample with a single outcome.
                EXPECT_GT(marks[1] * marks[2], 0) << "both outcomes occur, type " << static_cast<int>(type);
                // Skipping the mask must leave no pixel uncounted, and using it must leave at
                // least one.
                EXPECT_EQ(marks[0] == 0, skip);
            }
}

TEST(PixelTest, YuvMarksAgreeWithThePixelTestRightAtTheBound) {
    // Pairs whose Y + U + V difference lies within a few thousandths of a byte of the bound, where float rounding
    // decides, for thresholds of every size (the smallest one leaves the bound below any difference of bytes).
    std::mt19937 random(29);
    for (const float threshold : {0.05f, 0.0137f, 0.2f, 0.45f, 1.0e-6f}) {
        // The product is taken in float and only then widened, so the bound carries the rounding
        // of a float comparison. Weights scaled by 1000 and channels of 0..255 give the factor
        // 255000; threshold 0.05 yields about 38250.
        const double bound = static_cast<double>(threshold * 3.0f) * 255000.0;  // in units of 767 dR - 217 dG + 450 dB
        std::vector<Color32> a, b;
        while (a.size() < 4000) {
            const int dr = static_cast<int>(random() % 511) - 255, dg = static_cast<int>(random() % 511) - 255;
            const int sign = random() % 2 ? 1 : -1;
            // Solves 767 dR - 217 dG + 450 dB = ±bound for dB, then shifts it by -1..2 so that
            // pairs fall on both sides. With threshold 0.05, a positive sign and dR = dG = 0, the
            // floor is 85 and dB becomes 84..87, for sums of 37800, 38250, 38700 and 39150.
            const int db = static_cast<int>(std::floor((sign * bound - 767.0 * dr + 217.0 * dg) / 450.0)) +
                           static_cast<int>(random() % 4) - 1;
            // Picks a channel value v such that v and v - d are both bytes. For d = 100 v is
            // 100..255; for d = -100 it is 0..155, so v + 100 stays within 255. It needs d in
            // -255..255.
            auto base = [&](int d) {
                return d >= 0 ? d + static_cast<int>(random() % (256 - d)) : static_cast<int>(random() % (256 + d));
            };
            // Must come before base(db): a dB of 256 would make the divisor there zero. Discarded
            // pairs are why the loop runs on the number collected, not on a number of tries.
            if (db < -255 || db > 255) continue;
            const int r = base(dr), g = base(dg), bl = base(db);
            a.push_back(Px(r, g, bl));
            b.push_back(Px(r - dr, g - dg, bl - db));
        }
        ImageSimilarityTest::ParallelJob job;
        job.resultPixels = engine::NativeArray<Color32>(std::span<const Color32>(a), engine::Allocator::TempJob);
        job.expectedPixels = engine::NativeArray<Color32>(std::span<const Color32>(b), engine::Allocator::TempJob);
        // No mask array is set for this job, so the mask test has to be off.
        job.skipMaskValidation = true;
        job.comparisonType = ComparisonType::YUV;
        job.treshold = threshold;
        job.Schedule(a.size(), 128).Complete();
        int similar = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const bool expected = ImageSimilarityTest::CompareColors(a[i], b[i], ComparisonType::YUV, threshold);
            ASSERT_EQ(job.result[i], expected ? ImageSimilarityTest::Similar : ImageSimilarityTest::Different)
                    << "threshold " << threshold << " pixel " << i;
            similar += expected;
        }
        // Leaves comparisonType at its default, YUV, so both jobs apply the same test. With no
        // mask its score is the similar pixels over all 4000.
        ImageSimilarityTest::Job one;
        one.resultPixels = job.resultPixels;
        one.expectedPixels = job.expectedPixels;
        one.skipMaskValidation = true;
        one.treshold = threshold;
        one.Execute();
        EXPECT_FLOAT_EQ(one.result, static_cast<float>(similar) / static_cast<float>(a.size()));
    }
}

TEST(PixelTest, NoMaskedPixelScoresZeroNotNaN) {
    // Nothing is counted in two ways here: 64 marks that are all NotCounted, and no marks at all.
    // A 0 / 0 would give NaN, which equals nothing and would fail both checks.
    const std::vector<std::uint8_t> none(64, ImageSimilarityTest::NotCounted);
    EXPECT_EQ(ImageSimilarityTest::ScoreFromMarks(none), 0.0f);
    EXPECT_EQ(ImageSimilarityTest::ScoreFromMarks({}), 0.0f);
}

// The blur as written: float accumulators, iarr = 1 / (2r + 1), three phases per line, nearest-even rounding,
// stored through ToColor32.
std::vector<Color32> ReferenceBlur(std::vector<Color32> px, int w, int h, int r) {
    std::vector<Color32> copy(px.size());
    const float iarr = 1.0f / static_cast<float>(r + r + 1);
    // std::nearbyint follows the current rounding mode, by default ties to even: 2.5 becomes 2 and
    // 3.5 becomes 4. Plain std::round would send 2.5 to 3.
    auto rnd = [](const engine::Vector4& v) {
        return ColorExtensions::ToColor32(
                engine::Vector4(std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z), std::nearbyint(v.w)));
    };
    auto f4 = [](Color32 c) { return ColorExtensions::ToFloat4(c); };
    // Blurs along one direction: step is the distance between neighbours on a line, lineStep that
    // between line starts. Rows and columns thus share the code. It needs len >= 2r + 1.
    auto pass = [&](const std::vector<Color32>& src, std::vector<Color32>& dst, int lines, int len, int step,
                    int lineStep) {
        for (int line = 0; line < lines; ++line) {
            const int ti = line * lineStep;
            auto at = [&](int j) { return f4(src[static_cast<std::size_t>(ti + j * step)]); };
            const engine::Vector4 first = at(0), last = at(len - 1);
            // Starts with the window centred one pixel before the line: r + 1 copies of the first
            // pixel, then pixels 0 to r - 1. For 10, 20, 40 and r = 1 that is 20 + 10 = 30.
            engine::Vector4 val = first * static_cast<float>(r + 1);
            for (int j = 0; j < r; ++j) val = val + at(j);
            // Near the start the pixel leaving the window is always the repeated first one. In the
            // example the sums are 30 + 20 - 10 = 40 and 40 + 40 - 10 = 70, stored as 13 and 23.
            // The last step reads pixel 2r, hence the minimum length.
            for (int j = 0; j <= r; ++j) {
                val = val + at(r + j) - first;
                dst[static_cast<std::size_t>(ti + j * step)] = rnd(val * iarr);
            }
            // Both window ends lie inside the line here. When len is exactly 2r + 1, as for 3x3
            // with r = 1, this loop is empty and the next one follows on directly.
            for (int j = r + 1; j <= len - r - 1; ++j) {
                val = val + at(j + r) - at(j - r - 1);
                dst[static_cast<std::size_t>(ti + j * step)] = rnd(val * iarr);
            }
            // Past the end the last pixel is repeated as the one entering. The example ends with
            // 70 + 40 - 10 = 100, stored as 33.
            for (int j = len - r; j < len; ++j) {
                val = val + last - at(j - r - 1);
                dst[static_cast<std::size_t>(ti + j * step)] = rnd(val * iarr);
            }
        }
    };
    // Rows go from px into copy, then columns from copy back into px. Each pass rounds to bytes,
    // so the order of the passes can affect the result and has to match the job's.
    pass(px, copy, h, w, 1, w);
    pass(copy, px, w, h, w, 1);
    return px;
}

TEST(BoxBlur, MatchesTheFloatSlidingWindowExactly) {
    std::mt19937 random(7);
    // Widths that are not whole vectors, the integer path's widest window (r 31) and the first past it (r 32), and
    // a radius as wide as the sample allows.
    for (const auto& [w, h, r] : {std::tuple{16, 16, 1},
                                  {16, 16, 4},
                                  {20, 9, 4},
                                  {9, 20, 2},
                                  {33, 33, 16},
                                  {3, 3, 1},
                                  {130, 67, 4},
                                  {67, 130, 31},
                                  {70, 70, 32},
                                  {128, 128, 63}}) {
        std::vector<Color32> pixels(static_cast<std::size_t>(w * h));
        // Alpha is random too, since the blur averages all four channels.
        for (auto& p : pixels) p = Px(random() % 256, random() % 256, random() % 256, random() % 256);
        const auto expected = ReferenceBlur(pixels, w, h, r);
        BoxBlurColor32Job job;
        job.w = w;
        job.h = h;
        job.r = r;
        job.results = engine::NativeArray<Color32>(std::span<const Color32>(pixels), engine::Allocator::TempJob);
        // Scratch space of the same size as the sample; the blurred pixels are read from results.
        job.copy = engine::NativeArray<Color32>(pixels.size(), engine::Allocator::TempJob);
        job.Schedule().Complete();
        const auto got = job.results.ToVector();
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << w << "x" << h << " r" << r << " pixel " << i;
    }
}

TEST(BoxBlur, RadiusZeroLeavesTheSampleAndAWideRadiusIsClamped) {
    std::vector<Color32> pixels{Px(0, 0, 0), Px(255, 255, 255), Px(9, 9, 9), Px(1, 2, 3)};
    BoxBlurColor32Job job;
    job.w = job.h = 2;
    job.r = 0;
    job.results = engine::NativeArray<Color32>(std::span<const Color32>(pixels), engine::Allocator::TempJob);
    job.copy = engine::NativeArray<Color32>(pixels.size(), engine::Allocator::TempJob);
    job.Execute();
    EXPECT_EQ(job.results.ToVector(), pixels);

    // Has to exist before the ClampRadius calls so that it can count their warnings.
    engine::CapturingLogSink log;
    EXPECT_EQ(BoxBlurColor32Job::ClampRadius(4, 128, 128, "test"), 4);
    // The widest radius is the largest r with 2r + 1 pixels in the side: 127 / 2 gives 63 for 128,
    // and 7 / 2 gives 3 for 8 below.
    EXPECT_EQ(BoxBlurColor32Job::ClampRadius(64, 128, 128, "test"), 63);
    EXPECT_EQ(BoxBlurColor32Job::ClampRadius(5, 8, 8, "test"), 3);
    EXPECT_EQ(BoxBlurColor32Job::ClampRadius(-2, 8, 8, "test"), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    // A radius the sample cannot hold is not run at all rather than read outside the rows.
    job.r = 1;
    // Radius 1 needs 3 pixels per line and the sample has 2. Execute is called without
    // ClampRadius, so the job itself must refuse, leaving results as the radius 0 run left them.
    job.Execute();
    EXPECT_EQ(job.results.ToVector(), pixels);
}

}  // namespace
}  // namespace Zib::ImageProcessing
