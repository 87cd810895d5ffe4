#include "core/scoring/ImageSimilarityTest.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "engine/jobs/JobSystem.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif
#if defined(__ARM_NEON) && !defined(__SSE2__)
#include <arm_neon.h>
#endif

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

// The YUV test in integers. Y + U + V of a pixel is (0.767 R - 0.217 G + 0.450 B) / 255 for bytes R, G, B, so the
// sum of the three differences is K / 255000 with K = 767 dR - 217 dG + 450 dB, an integer. The float formula
// strays from that by less than one unit of K (the rounding of the channels, the coefficients, the products and the
// sums, each under 2^-24 of a value below 4), so a K more than four units from the bound decides the test as the
// formula does. The few pixels within four units are marked Undecided and then given the formula's own answer.
// Integers and no branches let the compiler run the loop on whole vectors.
struct YuvBounds {
    int similarBelow = 0, differentAbove = 0;
    bool usable = false;
};

YuvBounds BoundsFor(float threshold) {
    const double k = static_cast<double>(threshold * 3.0f) * 255000.0;
    // Tiny, negative or NaN thresholds and bounds past any K stay with the formula.
    if (!(k > 8.0) || k > 1.0e6) return {};
    return {static_cast<int>(std::ceil(k - 4.0)), static_cast<int>(std::floor(k + 4.0)), true};
}

constexpr std::uint8_t Undecided = 3;

template <bool SkipMask>
bool MarkBatchYuvScalar(const Color32* r, const Color32* e, const Color32* m, std::uint8_t* out, std::size_t count,
                        YuvBounds bounds) {
    static_assert(sizeof(Color32) == 4);
    std::uint32_t undecided = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Whole pixels as words, channels by shifts (red in the low byte): the form the compiler vectorises.
        std::uint32_t a, b;
        std::memcpy(&a, r + i, 4);
        std::memcpy(&b, e + i, 4);
        const std::int32_t dr = static_cast<std::int32_t>(a & 0xFF) - static_cast<std::int32_t>(b & 0xFF);
        const std::int32_t dg = static_cast<std::int32_t>((a >> 8) & 0xFF) - static_cast<std::int32_t>((b >> 8) & 0xFF);
        const std::int32_t db =
                static_cast<std::int32_t>((a >> 16) & 0xFF) - static_cast<std::int32_t>((b >> 16) & 0xFF);
        const std::int32_t k = 767 * dr - 217 * dg + 450 * db;
        const std::int32_t magnitude = k < 0 ? -k : k;
        const std::uint32_t equalSums = dr + dg + db == 0;
        const std::uint32_t similar = equalSums | (magnitude < bounds.similarBelow);
        const std::uint32_t close = (similar ^ 1u) & (magnitude <= bounds.differentAbove);
        std::uint32_t counted = 1;
        if constexpr (!SkipMask) {
            std::uint32_t w;
            std::memcpy(&w, m + i, 4);
            counted = (w & 0xFF) + ((w >> 8) & 0xFF) + ((w >> 16) & 0xFF) > ImageSimilarityTest::MaskMinSum;
        }
        out[i] = static_cast<std::uint8_t>(counted * (1 + similar + 2 * close));
        undecided |= counted & close;
    }
    return undecided != 0;
}

#if defined(__SSE2__)
// Four pixels at a time: the byte differences as 16-bit lanes, K and the sum of the differences by multiply-adds
// of channel pairs, then the pairs of each pixel added.
template <bool SkipMask>
bool MarkBatchYuvFast(const Color32* r, const Color32* e, const Color32* m, std::uint8_t* out, std::size_t count,
                      YuvBounds bounds) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_setr_epi16(767, -217, 450, 0, 767, -217, 450, 0);
    const __m128i ones = _mm_setr_epi16(1, 1, 1, 0, 1, 1, 1, 0);
    const __m128i similarBelow = _mm_set1_epi32(bounds.similarBelow);
    const __m128i differentAbove = _mm_set1_epi32(bounds.differentAbove);
    const __m128i maskMin = _mm_set1_epi32(ImageSimilarityTest::MaskMinSum);
    const __m128i one = _mm_set1_epi32(1), two = _mm_set1_epi32(2);
    // (x0, y0, x1, y1), (x2, y2, x3, y3) -> (x0 + y0, x1 + y1, x2 + y2, x3 + y3)
    auto pairSums = [](__m128i low, __m128i high) {
        const __m128 l = _mm_castsi128_ps(low), h = _mm_castsi128_ps(high);
        return _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(l, h, _MM_SHUFFLE(2, 0, 2, 0))),
                             _mm_castps_si128(_mm_shuffle_ps(l, h, _MM_SHUFFLE(3, 1, 3, 1))));
    };
    __m128i undecided = zero;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + i));
        const __m128i dLow = _mm_sub_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i dHigh = _mm_sub_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        const __m128i k = pairSums(_mm_madd_epi16(dLow, weights), _mm_madd_epi16(dHigh, weights));
        const __m128i sum = pairSums(_mm_madd_epi16(dLow, ones), _mm_madd_epi16(dHigh, ones));
        const __m128i sign = _mm_srai_epi32(k, 31);
        const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(k, sign), sign);
        const __m128i similar = _mm_or_si128(_mm_cmpeq_epi32(sum, zero), _mm_cmplt_epi32(magnitude, similarBelow));
        const __m128i close =
                _mm_andnot_si128(_mm_or_si128(similar, _mm_cmpgt_epi32(magnitude, differentAbove)), _mm_set1_epi32(-1));
        __m128i counted = _mm_set1_epi32(-1);
        if constexpr (!SkipMask) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i));
            const __m128i mask = pairSums(_mm_madd_epi16(_mm_unpacklo_epi8(w, zero), ones),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(w, zero), ones));
            counted = _mm_cmpgt_epi32(mask, maskMin);
        }
        // counted x (1 + similar + 2 x close), as in the scalar form
        const __m128i mark = _mm_and_si128(
                counted, _mm_add_epi32(one, _mm_add_epi32(_mm_and_si128(similar, one), _mm_and_si128(close, two))));
        const std::int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(mark, zero), zero));
        std::memcpy(out + i, &bytes, 4);
        undecided = _mm_or_si128(undecided, _mm_and_si128(counted, close));
    }
    bool any = _mm_movemask_epi8(undecided) != 0;
    if (i < count) any |= MarkBatchYuvScalar<SkipMask>(r + i, e + i, SkipMask ? m : m + i, out + i, count - i, bounds);
    return any;
}
#elif defined(__ARM_NEON)
// The same four pixels a step in NEON: the byte differences widen to 16-bit lanes, each pixel's four channels
// multiply out to 32 bits and two pairwise adds leave one sum per pixel.
template <bool SkipMask>
bool MarkBatchYuvFast(const Color32* r, const Color32* e, const Color32* m, std::uint8_t* out, std::size_t count,
                      YuvBounds bounds) {
    const std::int16_t weightLanes[4] = {767, -217, 450, 0}, oneLanes[4] = {1, 1, 1, 0};
    const int16x4_t weights = vld1_s16(weightLanes), ones = vld1_s16(oneLanes);
    const int32x4_t similarBelow = vdupq_n_s32(bounds.similarBelow);
    const int32x4_t differentAbove = vdupq_n_s32(bounds.differentAbove);
    const int32x4_t maskMin = vdupq_n_s32(ImageSimilarityTest::MaskMinSum);
    const uint32x4_t one = vdupq_n_u32(1), two = vdupq_n_u32(2);
    // Per pixel of the four in low (pixels 0, 1) and high (2, 3): the sum of its channels times the lane factors.
    auto perPixel = [](int16x8_t low, int16x8_t high, int16x4_t factors) {
        const int32x4_t p0 = vmull_s16(vget_low_s16(low), factors), p1 = vmull_s16(vget_high_s16(low), factors);
        const int32x4_t p2 = vmull_s16(vget_low_s16(high), factors), p3 = vmull_s16(vget_high_s16(high), factors);
        return vpaddq_s32(vpaddq_s32(p0, p1), vpaddq_s32(p2, p3));
    };
    uint32x4_t undecided = vdupq_n_u32(0);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const uint8x16_t a = vld1q_u8(reinterpret_cast<const std::uint8_t*>(r + i));
        const uint8x16_t b = vld1q_u8(reinterpret_cast<const std::uint8_t*>(e + i));
        // The 16-bit difference of two bytes wraps to their signed difference.
        const int16x8_t dLow = vreinterpretq_s16_u16(vsubl_u8(vget_low_u8(a), vget_low_u8(b)));
        const int16x8_t dHigh = vreinterpretq_s16_u16(vsubl_u8(vget_high_u8(a), vget_high_u8(b)));
        const int32x4_t k = perPixel(dLow, dHigh, weights);
        const int32x4_t sum = perPixel(dLow, dHigh, ones);
        const int32x4_t magnitude = vabsq_s32(k);
        const uint32x4_t similar = vorrq_u32(vceqzq_s32(sum), vcltq_s32(magnitude, similarBelow));
        const uint32x4_t close = vmvnq_u32(vorrq_u32(similar, vcgtq_s32(magnitude, differentAbove)));
        uint32x4_t counted = vdupq_n_u32(0xFFFFFFFFu);
        if constexpr (!SkipMask) {
            const uint8x16_t w = vld1q_u8(reinterpret_cast<const std::uint8_t*>(m + i));
            const int32x4_t mask = perPixel(vreinterpretq_s16_u16(vmovl_u8(vget_low_u8(w))),
                                            vreinterpretq_s16_u16(vmovl_u8(vget_high_u8(w))), ones);
            counted = vcgtq_s32(mask, maskMin);
        }
        // counted x (1 + similar + 2 x close), as in the scalar form
        const uint32x4_t mark =
                vandq_u32(counted, vaddq_u32(one, vaddq_u32(vandq_u32(similar, one), vandq_u32(close, two))));
        const uint16x4_t words = vmovn_u32(mark);
        const std::uint32_t bytes = vget_lane_u32(vreinterpret_u32_u8(vmovn_u16(vcombine_u16(words, words))), 0);
        std::memcpy(out + i, &bytes, 4);
        undecided = vorrq_u32(undecided, vandq_u32(counted, close));
    }
    bool any = vmaxvq_u32(undecided) != 0;
    if (i < count) any |= MarkBatchYuvScalar<SkipMask>(r + i, e + i, SkipMask ? m : m + i, out + i, count - i, bounds);
    return any;
}
#else
template <bool SkipMask>
bool MarkBatchYuvFast(const Color32* r, const Color32* e, const Color32* m, std::uint8_t* out, std::size_t count,
                      YuvBounds bounds) {
    return MarkBatchYuvScalar<SkipMask>(r, e, m, out, count, bounds);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SALON_COMPARE_AVX2 1
// (x0, y0, x1, y1), (x2, y2, x3, y3) -> (x0 + y0, x1 + y1, x2 + y2, x3 + y3) in each 128-bit half.
__attribute__((target("avx2"))) inline __m256i PairSums8(__m256i low, __m256i high) {
    const __m256 l = _mm256_castsi256_ps(low), h = _mm256_castsi256_ps(high);
    return _mm256_add_epi32(_mm256_castps_si256(_mm256_shuffle_ps(l, h, _MM_SHUFFLE(2, 0, 2, 0))),
                            _mm256_castps_si256(_mm256_shuffle_ps(l, h, _MM_SHUFFLE(3, 1, 3, 1))));
}

// MarkBatchYuvFast eight pixels at a time: each 128-bit half does what the four-pixel step does.
template <bool SkipMask>
__attribute__((target("avx2"))) bool MarkBatchYuvAvx2(const Color32* r, const Color32* e, const Color32* m,
                                                      std::uint8_t* out, std::size_t count, YuvBounds bounds) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weights =
            _mm256_setr_epi16(767, -217, 450, 0, 767, -217, 450, 0, 767, -217, 450, 0, 767, -217, 450, 0);
    const __m256i ones = _mm256_setr_epi16(1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0);
    const __m256i similarBelow = _mm256_set1_epi32(bounds.similarBelow);
    const __m256i differentAbove = _mm256_set1_epi32(bounds.differentAbove);
    const __m256i maskMin = _mm256_set1_epi32(ImageSimilarityTest::MaskMinSum);
    const __m256i one = _mm256_set1_epi32(1), two = _mm256_set1_epi32(2), all = _mm256_set1_epi32(-1);
    const __m256i gather = _mm256_setr_epi32(0, 4, 1, 1, 1, 1, 1, 1);  // the two halves' low words together
    __m256i undecided = zero;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(e + i));
        const __m256i dLow = _mm256_sub_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero));
        const __m256i dHigh = _mm256_sub_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero));
        const __m256i k = PairSums8(_mm256_madd_epi16(dLow, weights), _mm256_madd_epi16(dHigh, weights));
        const __m256i sum = PairSums8(_mm256_madd_epi16(dLow, ones), _mm256_madd_epi16(dHigh, ones));
        const __m256i magnitude = _mm256_abs_epi32(k);
        const __m256i similar =
                _mm256_or_si256(_mm256_cmpeq_epi32(sum, zero), _mm256_cmpgt_epi32(similarBelow, magnitude));
        const __m256i close =
                _mm256_andnot_si256(_mm256_or_si256(similar, _mm256_cmpgt_epi32(magnitude, differentAbove)), all);
        __m256i counted = all;
        if constexpr (!SkipMask) {
            const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + i));
            const __m256i mask = PairSums8(_mm256_madd_epi16(_mm256_unpacklo_epi8(w, zero), ones),
                                           _mm256_madd_epi16(_mm256_unpackhi_epi8(w, zero), ones));
            counted = _mm256_cmpgt_epi32(mask, maskMin);
        }
        const __m256i mark = _mm256_and_si256(
                counted,
                _mm256_add_epi32(one, _mm256_add_epi32(_mm256_and_si256(similar, one), _mm256_and_si256(close, two))));
        const __m256i bytes =
                _mm256_permutevar8x32_epi32(_mm256_packus_epi16(_mm256_packs_epi32(mark, zero), zero), gather);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(bytes));
        undecided = _mm256_or_si256(undecided, _mm256_and_si256(counted, close));
    }
    bool any = _mm256_movemask_epi8(undecided) != 0;
    if (i < count) any |= MarkBatchYuvFast<SkipMask>(r + i, e + i, SkipMask ? m : m + i, out + i, count - i, bounds);
    return any;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void MarkBatch(const Color32* r, const Color32* e, const Color32* m, std::uint8_t* out, std::size_t count,
               bool skipMask, ComparisonType type, float threshold) {
    if (type == ComparisonType::YUV) {
        const YuvBounds bounds = BoundsFor(threshold);
        if (!bounds.usable) {
            if (skipMask) return MarkBatchYuv<true>(r, e, m, out, count, threshold);
            return MarkBatchYuv<false>(r, e, m, out, count, threshold);
        }
        bool undecided;
#if SALON_COMPARE_AVX2
        if (HasAvx2())
            undecided = skipMask ? MarkBatchYuvAvx2<true>(r, e, m, out, count, bounds)
                                 : MarkBatchYuvAvx2<false>(r, e, m, out, count, bounds);
        else
#endif
            undecided = skipMask ? MarkBatchYuvFast<true>(r, e, m, out, count, bounds)
                                 : MarkBatchYuvFast<false>(r, e, m, out, count, bounds);
        if (undecided)
            for (std::size_t i = 0; i < count; ++i)
                if (out[i] == Undecided)
                    out[i] = ImageSimilarityTest::CompareYUV(r[i], e[i], threshold) ? ImageSimilarityTest::Similar
                                                                                    : ImageSimilarityTest::Different;
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = Mark(r[i], e[i], skipMask ? Color32() : m[i], skipMask, type, threshold);
}

// Adds the counted and the similar marks of marks[0, count) to the totals. The sums over a block are narrow, so the
// loop runs on whole vectors.
void CountMarks(const std::uint8_t* marks, std::size_t count, std::size_t& counted, std::size_t& similar) {
    constexpr std::size_t kBlock = 1 << 16;
    for (std::size_t start = 0; start < count; start += kBlock) {
        const std::size_t n = std::min(kBlock, count - start);
        std::uint32_t blockCounted = 0, blockSimilar = 0;
        for (std::size_t i = start; i < start + n; ++i) {
            blockCounted += marks[i] != ImageSimilarityTest::NotCounted;
            blockSimilar += marks[i] == ImageSimilarityTest::Similar;
        }
        counted += blockCounted;
        similar += blockSimilar;
    }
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
    // Batches are claimed in groups of at least kPixelsPerTask pixels: a batch of 128 pixels takes a fraction of a
    // microsecond, less than claiming it on another thread, so a default 128² sample is eight claims, most of them
    // taken by the thread that waits for the job. Each batch is still marked on its own, at the same edges.
    if (batchSize == 0) batchSize = 1;
    const std::size_t group = std::max<std::size_t>(1, kPixelsPerTask / batchSize);
    return engine::JobSystem::ScheduleParallelForBatch(
            length,
            [keep = *this, r, e, m, out, skip = skipMaskValidation, type = comparisonType, t = treshold, batchSize](
                    std::size_t start, std::size_t count) {
                (void)keep;
                for (std::size_t b = start; b < start + count; b += batchSize) {
                    const std::size_t n = std::min(batchSize, start + count - b);
                    MarkBatch(r.data() + b, e.data() + b, skip ? nullptr : m.data() + b, out.data() + b, n, skip, type,
                              t);
                }
            },
            batchSize * group);
}

void ImageSimilarityTest::Job::Execute() {
    const std::span<const Color32> r = resultPixels.AsSpan(), e = expectedPixels.AsSpan();
    const std::span<const Color32> m = skipMaskValidation ? std::span<const Color32>() : maskPixels.AsSpan();
    const std::size_t n = r.size();
    if (e.size() < n || (!skipMaskValidation && m.size() < n))
        throw std::invalid_argument("ImageSimilarityTest::Job: a pixel array is shorter than the result pixels");
    // The parallel job's batches one after another, counted as they come.
    std::size_t counted = 0, similar = 0;
    std::uint8_t marks[128];
    for (std::size_t start = 0; start < n; start += std::size(marks)) {
        const std::size_t count = std::min(std::size(marks), n - start);
        MarkBatch(r.data() + start, e.data() + start, skipMaskValidation ? nullptr : m.data() + start, marks, count,
                  skipMaskValidation, comparisonType, treshold);
        CountMarks(marks, count, counted, similar);
    }
    result = counted == 0 ? 0.0f : static_cast<float>(similar) / static_cast<float>(counted);
}

float ImageSimilarityTest::ScoreFromMarks(std::span<const std::uint8_t> marks) {
    std::size_t counted = 0, similar = 0;
    CountMarks(marks.data(), marks.size(), counted, similar);
    return counted == 0 ? 0.0f : static_cast<float>(similar) / static_cast<float>(counted);
}

}  // namespace Zib::ImageProcessing
