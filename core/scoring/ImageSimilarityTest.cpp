#include "core/scoring/ImageSimilarityTest.h"

#include <algorithm>
#include <cmath>

#include "engine/jobs/JobSystem.h"

namespace Zib::ImageProcessing {

using engine::Color32;

namespace {

inline float Channel(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }

// Every product of a coefficient and a channel (byte / 255) that the YUV test uses, made once: a lookup gives the
// very float the formula computes, so sums taken in the formula's order give the formula's result bit for bit.
struct YuvTerms {
    float yr[256], yg[256], yb[256], ur[256], ug[256], ub[256], vr[256], vg[256], vb[256];
    YuvTerms() {
        for (int i = 0; i < 256; ++i) {
            const float c = Channel(static_cast<std::uint8_t>(i));
            yr[i] = 0.299f * c, yg[i] = 0.587f * c, yb[i] = 0.114f * c;
            ur[i] = -0.147f * c, ug[i] = 0.289f * c, ub[i] = 0.436f * c;
            vr[i] = 0.615f * c, vg[i] = 0.515f * c, vb[i] = 0.100f * c;
        }
    }
};
const YuvTerms& Terms() {
    static const YuvTerms terms;
    return terms;
}

inline std::uint8_t Mark(Color32 r, Color32 e, Color32 m, bool skipMask, ComparisonType type, float threshold) {
    if (!skipMask && ImageSimilarityTest::PixelRGBSum(m) <= ImageSimilarityTest::MaskMinSum)
        return ImageSimilarityTest::NotCounted;
    return ImageSimilarityTest::CompareColors(r, e, type, threshold) ? ImageSimilarityTest::Similar
                                                                     : ImageSimilarityTest::Different;
}

// The YUV marks of a batch without branches, so the compiler can run several pixels at once: the same float
// operations in the same order as RGB2YUV and YUVDelta, hence the same marks bit for bit.
template <bool SkipMask>
void MarkBatchYuv(const Color32* r, const Color32* e, const Color32* m, std::uint8_t* out, std::size_t count,
                  float threshold) {
    const float bound = threshold * 3.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const Color32 a = r[i], b = e[i];
        const float ra = a.r / 255.0f, ga = a.g / 255.0f, ba = a.b / 255.0f;
        const float rb = b.r / 255.0f, gb = b.g / 255.0f, bb = b.b / 255.0f;
        const float ya = 0.299f * ra + 0.587f * ga + 0.114f * ba, yb = 0.299f * rb + 0.587f * gb + 0.114f * bb;
        const float ua = -0.147f * ra - 0.289f * ga + 0.436f * ba, ub = -0.147f * rb - 0.289f * gb + 0.436f * bb;
        const float va = 0.615f * ra - 0.515f * ga - 0.100f * ba, vb = 0.615f * rb - 0.515f * gb - 0.100f * bb;
        const float d = (ya - yb) + (ua - ub) + (va - vb);
        const bool equalSums = a.r + a.g + a.b == b.r + b.g + b.b;
        const bool similar = equalSums | (std::fabs(d) < bound);
        bool counted = true;
        if constexpr (!SkipMask) counted = m[i].r + m[i].g + m[i].b > ImageSimilarityTest::MaskMinSum;
        out[i] = static_cast<std::uint8_t>(counted * (1 + similar));
    }
}

void MarkBatch(const Color32* r, const Color32* e, const Color32* m, std::uint8_t* out, std::size_t count,
               bool skipMask, ComparisonType type, float threshold) {
    if (type == ComparisonType::YUV) {
        if (skipMask) return MarkBatchYuv<true>(r, e, m, out, count, threshold);
        return MarkBatchYuv<false>(r, e, m, out, count, threshold);
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = Mark(r[i], e[i], skipMask ? Color32() : m[i], skipMask, type, threshold);
}

}  // namespace

engine::Vector3 ImageSimilarityTest::RGB2YUV(const engine::Color& c) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const float u = -0.147f * c.r - 0.289f * c.g + 0.436f * c.b;
    const float v = 0.615f * c.r - 0.515f * c.g - 0.100f * c.b;
    return {y, u, v};
}

engine::Vector3 ImageSimilarityTest::RGB2HSV(const engine::Color& c) {
    const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    float h = 0.0f;
    if (delta > 0.0f) {
        if (max == c.r) {
            h = (c.g - c.b) / delta;
            if (h < 0.0f) h += 6.0f;
        } else if (max == c.g) {
            h = (c.b - c.r) / delta + 2.0f;
        } else {
            h = (c.r - c.g) / delta + 4.0f;
        }
        h /= 6.0f;
    }
    const float s = max > 0.0f ? delta / max : 0.0f;
    return {h, s, max};
}

int ImageSimilarityTest::RGBDelta(Color32 a, Color32 b) { return (a.r - b.r) + (a.g - b.g) + (a.b - b.b); }

float ImageSimilarityTest::HSVDelta(Color32 a, Color32 b) {
    const engine::Vector3 ha = RGB2HSV(engine::Color(Channel(a.r), Channel(a.g), Channel(a.b), 1.0f));
    const engine::Vector3 hb = RGB2HSV(engine::Color(Channel(b.r), Channel(b.g), Channel(b.b), 1.0f));
    return (ha.x - hb.x) + (ha.y - hb.y) + (ha.z - hb.z);
}

float ImageSimilarityTest::YUVDelta(Color32 a, Color32 b) {
    // RGB2YUV of both pixels, term by term from the table.
    const YuvTerms& t = Terms();
    const float ya = (t.yr[a.r] + t.yg[a.g]) + t.yb[a.b], yb = (t.yr[b.r] + t.yg[b.g]) + t.yb[b.b];
    const float ua = (t.ur[a.r] - t.ug[a.g]) + t.ub[a.b], ub = (t.ur[b.r] - t.ug[b.g]) + t.ub[b.b];
    const float va = (t.vr[a.r] - t.vg[a.g]) - t.vb[a.b], vb = (t.vr[b.r] - t.vg[b.g]) - t.vb[b.b];
    return ((ya - yb) + (ua - ub)) + (va - vb);
}

bool ImageSimilarityTest::CompareRGB(Color32 a, Color32 b, float threshold) {
    return static_cast<float>(std::abs(RGBDelta(a, b))) < threshold * 255.0f;
}

bool ImageSimilarityTest::CompareHSV(Color32 a, Color32 b, float threshold) {
    return std::fabs(HSVDelta(a, b)) < threshold * 3.0f;
}

bool ImageSimilarityTest::CompareYUV(Color32 a, Color32 b, float threshold) {
    return std::fabs(YUVDelta(a, b)) < threshold * 3.0f;
}

bool ImageSimilarityTest::CompareColors(Color32 a, Color32 b, ComparisonType type, float threshold) {
    if (AreEqual(a, b)) return true;
    switch (type) {
        case ComparisonType::RGB:
            return CompareRGB(a, b, threshold);
        case ComparisonType::HSV:
            return CompareHSV(a, b, threshold);
        case ComparisonType::YUV:
            return CompareYUV(a, b, threshold);
    }
    return false;
}

void ImageSimilarityTest::ParallelJob::Execute(std::size_t i) const {
    result[i] = Mark(resultPixels[i], expectedPixels[i], skipMaskValidation ? Color32() : maskPixels[i],
                     skipMaskValidation, comparisonType, treshold);
}

engine::JobHandle ImageSimilarityTest::ParallelJob::Schedule(std::size_t length, std::size_t batchSize) {
    result = engine::NativeArray<std::uint8_t>(length, engine::Allocator::Persistent);
    // The batch works on raw spans: the arrays stay alive through the copies captured here, and the
    // checked element access of debug builds costs more than the test itself.
    const std::span<const Color32> r = resultPixels.AsSpan(), e = expectedPixels.AsSpan();
    const std::span<const Color32> m = skipMaskValidation ? std::span<const Color32>() : maskPixels.AsSpan();
    const std::span<std::uint8_t> out = result.AsSpan();
    if (r.size() < length || e.size() < length || (!skipMaskValidation && m.size() < length))
        throw std::invalid_argument("ImageSimilarityTest::ParallelJob: a pixel array is shorter than the job");
    return engine::JobSystem::ScheduleParallelForBatch(
            length,
            [keep = *this, r, e, m, out, skip = skipMaskValidation, type = comparisonType, t = treshold](
                    std::size_t start, std::size_t count) {
                (void)keep;
                MarkBatch(r.data() + start, e.data() + start, skip ? nullptr : m.data() + start, out.data() + start,
                          count, skip, type, t);
            },
            batchSize);
}

void ImageSimilarityTest::Job::Execute() {
    const std::size_t n = resultPixels.Length();
    std::size_t counted = 0, similar = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t mark =
                Mark(resultPixels[i], expectedPixels[i], skipMaskValidation ? Color32() : maskPixels[i],
                     skipMaskValidation, comparisonType, treshold);
        if (mark != NotCounted) ++counted;
        if (mark == Similar) ++similar;
    }
    result = counted == 0 ? 0.0f : static_cast<float>(similar) / static_cast<float>(counted);
}

float ImageSimilarityTest::ScoreFromMarks(std::span<const std::uint8_t> marks) {
    std::size_t counted = 0, similar = 0;
    for (std::uint8_t m : marks) {
        counted += m != NotCounted;
        similar += m == Similar;
    }
    return counted == 0 ? 0.0f : static_cast<float>(similar) / static_cast<float>(counted);
}

}  // namespace Zib::ImageProcessing
