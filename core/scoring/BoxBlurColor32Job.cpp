#include "core/scoring/BoxBlurColor32Job.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif
#if defined(__ARM_NEON) && !defined(__SSE2__)
#include <arm_neon.h>
#define SALON_BLUR_NEON 1
#endif

#include "engine/io/Log.h"
#include "engine/jobs/JobSystem.h"

namespace Zib::ImageProcessing {

namespace {

// rnd(sum x iarr) of the blur's definition: the float product, rounded to the nearest integer with halves to
// even. Adding and taking away 1.5 x 2^23 rounds a float below 2^22 that way under the default rounding mode,
// and unlike a call to nearbyint the compiler can vectorise it. Every window sum is an integer below 2^24, so
// it is exact in a float and summing in integers gives the same sums as the float accumulators would.
inline std::uint8_t Average(std::int32_t sum, float iarr) {
    constexpr float kRound = 12582912.0f;  // 1.5 x 2^23
    const float v = (static_cast<float>(sum) * iarr + kRound) - kRound;
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(v) & 0xFF);
}

#if defined(__SSE2__)
// Row pass: the four channel sums of the window in one vector, moved along the row a pixel at a time (the pixel
// entering added, the one leaving taken away), each step written out as its average.
void BlurRows(const std::uint8_t* src, std::uint8_t* dst, int w, int h, int r, float iarr) {
    const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi32(0xFF);
    const __m128 scale = _mm_set1_ps(iarr), round = _mm_set1_ps(12582912.0f);  // as in Average
    auto widen = [zero](const std::uint8_t* p) {
        std::int32_t bits;
        std::memcpy(&bits, p, 4);
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bits), zero), zero);
    };
    auto store = [&](std::uint8_t* p, __m128i sum) {
        const __m128 v = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(sum), scale), round), round);
        const __m128i bytes = _mm_and_si128(_mm_cvttps_epi32(v), low);
        const std::int32_t out = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(bytes, zero), zero));
        std::memcpy(p, &out, 4);
    };
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = src + static_cast<std::ptrdiff_t>(y) * w * 4;
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * w * 4;
        const __m128i first = widen(row), last = widen(row + 4 * (w - 1));
        // The first pixel stands in for the r + 1 pixels before the row.
        __m128i sum = _mm_setr_epi32(row[0] * (r + 1), row[1] * (r + 1), row[2] * (r + 1), row[3] * (r + 1));
        for (int k = 0; k < r; ++k) sum = _mm_add_epi32(sum, widen(row + 4 * k));
        for (int j = 0; j <= r; ++j) {
            sum = _mm_add_epi32(sum, _mm_sub_epi32(widen(row + 4 * (r + j)), first));
            store(out + 4 * j, sum);
        }
        for (int j = r + 1; j <= w - r - 1; ++j) {
            sum = _mm_add_epi32(sum, _mm_sub_epi32(widen(row + 4 * (j + r)), widen(row + 4 * (j - r - 1))));
            store(out + 4 * j, sum);
        }
        for (int j = w - r; j < w; ++j) {
            sum = _mm_add_epi32(sum, _mm_sub_epi32(last, widen(row + 4 * (j - r - 1))));
            store(out + 4 * j, sum);
        }
    }
}
#elif SALON_BLUR_NEON
// The row pass above in NEON: the four channel sums of the window in one vector, moved along the row a pixel at a
// time, each step written out as its average (a product, then a sum: the build fuses no multiply-adds on ARM).
void BlurRows(const std::uint8_t* src, std::uint8_t* dst, int w, int h, int r, float iarr) {
    const float32x4_t scale = vdupq_n_f32(iarr), round = vdupq_n_f32(12582912.0f);  // as in Average
    const uint32x4_t low = vdupq_n_u32(0xFF);
    auto widen = [](const std::uint8_t* p) {
        std::uint32_t bits;
        std::memcpy(&bits, p, 4);
        return vreinterpretq_s32_u32(vmovl_u16(vget_low_u16(vmovl_u8(vcreate_u8(bits)))));
    };
    auto store = [&](std::uint8_t* p, int32x4_t sum) {
        const float32x4_t v = vsubq_f32(vaddq_f32(vmulq_f32(vcvtq_f32_s32(sum), scale), round), round);
        const uint32x4_t bytes = vandq_u32(vreinterpretq_u32_s32(vcvtq_s32_f32(v)), low);
        const uint16x4_t words = vmovn_u32(bytes);
        const std::uint32_t out = vget_lane_u32(vreinterpret_u32_u8(vmovn_u16(vcombine_u16(words, words))), 0);
        std::memcpy(p, &out, 4);
    };
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = src + static_cast<std::ptrdiff_t>(y) * w * 4;
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * w * 4;
        const int32x4_t first = widen(row), last = widen(row + 4 * (w - 1));
        // The first pixel stands in for the r + 1 pixels before the row.
        int32x4_t sum = vmulq_n_s32(first, r + 1);
        for (int k = 0; k < r; ++k) sum = vaddq_s32(sum, widen(row + 4 * k));
        for (int j = 0; j <= r; ++j) {
            sum = vaddq_s32(sum, vsubq_s32(widen(row + 4 * (r + j)), first));
            store(out + 4 * j, sum);
        }
        for (int j = r + 1; j <= w - r - 1; ++j) {
            sum = vaddq_s32(sum, vsubq_s32(widen(row + 4 * (j + r)), widen(row + 4 * (j - r - 1))));
            store(out + 4 * j, sum);
        }
        for (int j = w - r; j < w; ++j) {
            sum = vaddq_s32(sum, vsubq_s32(last, widen(row + 4 * (j - r - 1))));
            store(out + 4 * j, sum);
        }
    }
}
#else
// Row pass: per row, running sums over the row with its ends repeated r times, then every window as the
// difference of two of them; channels stay interleaved, so both loops run over plain arrays.
void BlurRows(const std::uint8_t* src, std::uint8_t* dst, int w, int h, int r, float iarr) {
    thread_local std::vector<std::int32_t> prefix;
    const int n = w + 2 * r;  // extended row length, pixels
    prefix.resize(static_cast<std::size_t>(n + 1) * 4);
    std::int32_t* p = prefix.data();
    const int span = (2 * r + 1) * 4;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = src + static_cast<std::ptrdiff_t>(y) * w * 4;
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * w * 4;
        // The sums stay in registers: reading each back from the array would chain every pixel on a store.
        std::int32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        p[0] = p[1] = p[2] = p[3] = 0;
        std::int32_t* q = p + 4;
        auto add = [&](const std::uint8_t* px) {
            s0 += px[0], s1 += px[1], s2 += px[2], s3 += px[3];
            q[0] = s0, q[1] = s1, q[2] = s2, q[3] = s3;
            q += 4;
        };
        for (int k = 0; k < r; ++k) add(row);
        for (int k = 0; k < w; ++k) add(row + 4 * k);
        for (int k = 0; k < r; ++k) add(row + 4 * (w - 1));
        for (int i = 0; i < 4 * w; ++i) out[i] = Average(p[i + span] - p[i], iarr);
    }
}
#endif

// Column pass: one window sum per column and channel, moved down a row at a time, so memory is read in order.
void BlurColumns(const std::uint8_t* src, std::uint8_t* dst, int w, int h, int r, float iarr) {
    thread_local std::vector<std::int32_t> sums;
    const int n = 4 * w;
    sums.assign(static_cast<std::size_t>(n), 0);
    std::int32_t* s = sums.data();
    auto row = [&](int y) { return src + static_cast<std::ptrdiff_t>(std::clamp(y, 0, h - 1)) * n; };
    for (int k = -r; k <= r; ++k) {
        const std::uint8_t* in = row(k);
        for (int i = 0; i < n; ++i) s[i] += in[i];
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * n;
        for (int i = 0; i < n; ++i) out[i] = Average(s[i], iarr);
        if (y + 1 == h) break;
        const std::uint8_t* in = row(y + r + 1);
        const std::uint8_t* gone = row(y - r);
        for (int i = 0; i < n; ++i) s[i] += static_cast<std::int32_t>(in[i]) - static_cast<std::int32_t>(gone[i]);
    }
}

// The integer form of the average, for windows of at most 63 pixels. d = 2r + 1 is odd, so s / d is never half way
// between two integers: it lies at least 1 / (2d) >= 1 / 126 from any half. The float product s x iarr strays from
// s / d by under 2^-22 of a value below 256 (the rounding of iarr and of the product), far less than that, so
// rnd(s x iarr) is the integer nearest s / d, which is floor((2s + d) / 2d). That division is a high multiply and a
// shift: with D = 2d, k = floor(log2 D) and M = ceil(2^(16 + k) / D), floor(x M / 2^(16 + k)) = floor(x / D) for
// every x below 2^15 (x M / 2^(16 + k) exceeds x / D by under x / 2^(16 + k) < 1 / D there), and 2s + d stays
// under 511 x 63 < 2^15. Sums fit 16-bit lanes, so sixteen channels move per 256-bit step.
struct IntegerAverage {
    std::uint16_t d = 0, multiplier = 0;
    int shift = 0;
};

bool IntegerAverageFor(int r, IntegerAverage& out) {
    const int d = 2 * r + 1;
    if (r < 1 || d > 63) return false;
    const std::uint32_t divisor = 2u * static_cast<std::uint32_t>(d);
    const int k = std::bit_width(divisor) - 1;
    out.d = static_cast<std::uint16_t>(d);
    out.multiplier = static_cast<std::uint16_t>(((1u << (16 + k)) + divisor - 1) / divisor);
    out.shift = k;
    return true;
}

// Column pass in 16-bit sums over rows of n bytes: the window's sums move down a row at a time, as in BlurColumns.
// Plain loops over bytes, which the compiler runs on whole vectors.
void IntegerColumns(const std::uint8_t* src, std::uint8_t* dst, int n, int h, int r, IntegerAverage a,
                    std::uint16_t* s) {
    auto row = [&](int y) { return src + static_cast<std::ptrdiff_t>(std::clamp(y, 0, h - 1)) * n; };
    for (int i = 0; i < n; ++i) s[i] = 0;
    for (int k = -r; k <= r; ++k) {
        const std::uint8_t* in = row(k);
        for (int i = 0; i < n; ++i) s[i] = static_cast<std::uint16_t>(s[i] + in[i]);
    }
    const std::uint32_t d = a.d, m = a.multiplier;
    const int shift = a.shift;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * n;
        for (int i = 0; i < n; ++i) {
            const auto x = static_cast<std::uint16_t>(2u * s[i] + d);
            const auto high = static_cast<std::uint16_t>((static_cast<std::uint32_t>(x) * m) >> 16);
            out[i] = static_cast<std::uint8_t>(high >> shift);
        }
        if (y + 1 == h) break;
        const std::uint8_t* in = row(y + r + 1);
        const std::uint8_t* gone = row(y - r);
        for (int i = 0; i < n; ++i) s[i] = static_cast<std::uint16_t>(s[i] + in[i] - gone[i]);
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SALON_BLUR_AVX2 1
__attribute__((target("avx2"))) inline __m256i Average16(__m256i sum, __m256i d, __m256i m, __m128i shift) {
    return _mm256_srl_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(_mm256_add_epi16(sum, sum), d), m), shift);
}
__attribute__((target("avx2"))) inline __m256i Widen16(const std::uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
// The same pass, 32 bytes a step: per row the averages of the sums are written and the sums moved on in one sweep.
__attribute__((target("avx2"))) void IntegerColumnsAvx2(const std::uint8_t* src, std::uint8_t* dst, int n, int h, int r,
                                                        IntegerAverage a, std::uint16_t* s) {
    auto row = [&](int y) { return src + static_cast<std::ptrdiff_t>(std::clamp(y, 0, h - 1)) * n; };
    const int vectorBytes = n - n % 32;
    for (int i = 0; i < n; ++i) s[i] = 0;
    for (int k = -r; k <= r; ++k) {
        const std::uint8_t* in = row(k);
        for (int i = 0; i < n; ++i) s[i] = static_cast<std::uint16_t>(s[i] + in[i]);
    }
    const __m256i d = _mm256_set1_epi16(static_cast<std::int16_t>(a.d));
    const __m256i m = _mm256_set1_epi16(static_cast<std::int16_t>(a.multiplier));
    const __m128i shift = _mm_cvtsi32_si128(a.shift);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * n;
        const bool last = y + 1 == h;
        const std::uint8_t* in = row(y + r + 1);
        const std::uint8_t* gone = row(y - r);
        for (int i = 0; i < vectorBytes; i += 32) {
            auto* sums = reinterpret_cast<__m256i*>(s + i);
            __m256i s0 = _mm256_loadu_si256(sums), s1 = _mm256_loadu_si256(sums + 1);
            const __m256i bytes = _mm256_permute4x64_epi64(
                    _mm256_packus_epi16(Average16(s0, d, m, shift), Average16(s1, d, m, shift)), 0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), bytes);
            if (last) continue;
            s0 = _mm256_add_epi16(s0, _mm256_sub_epi16(Widen16(in + i), Widen16(gone + i)));
            s1 = _mm256_add_epi16(s1, _mm256_sub_epi16(Widen16(in + i + 16), Widen16(gone + i + 16)));
            _mm256_storeu_si256(sums, s0);
            _mm256_storeu_si256(sums + 1, s1);
        }
        for (int i = vectorBytes; i < n; ++i) {
            const auto x = static_cast<std::uint16_t>(2u * s[i] + a.d);
            out[i] = static_cast<std::uint8_t>(
                    static_cast<std::uint16_t>((static_cast<std::uint32_t>(x) * a.multiplier) >> 16) >> a.shift);
            if (!last) s[i] = static_cast<std::uint16_t>(s[i] + in[i] - gone[i]);
        }
    }
}
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

#if SALON_BLUR_NEON
inline uint16x8_t Average16(uint16x8_t sum, uint16x8_t d, std::uint16_t m, int16x8_t shift) {
    const uint16x8_t x = vaddq_u16(vaddq_u16(sum, sum), d);
    // The high halves of the 32-bit products, as a 16-bit high multiply.
    const uint32x4_t lo = vmull_n_u16(vget_low_u16(x), m), hi = vmull_n_u16(vget_high_u16(x), m);
    return vshlq_u16(vuzp2q_u16(vreinterpretq_u16_u32(lo), vreinterpretq_u16_u32(hi)), shift);
}
// IntegerColumns 16 bytes a step in NEON, in one sweep per row as the AVX2 form.
void IntegerColumnsNeon(const std::uint8_t* src, std::uint8_t* dst, int n, int h, int r, IntegerAverage a,
                        std::uint16_t* s) {
    auto row = [&](int y) { return src + static_cast<std::ptrdiff_t>(std::clamp(y, 0, h - 1)) * n; };
    const int vectorBytes = n - n % 16;
    for (int i = 0; i < n; ++i) s[i] = 0;
    for (int k = -r; k <= r; ++k) {
        const std::uint8_t* in = row(k);
        for (int i = 0; i < n; ++i) s[i] = static_cast<std::uint16_t>(s[i] + in[i]);
    }
    const uint16x8_t d = vdupq_n_u16(a.d);
    const int16x8_t shift = vdupq_n_s16(static_cast<std::int16_t>(-a.shift));  // a right shift
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * n;
        const bool last = y + 1 == h;
        const std::uint8_t* in = row(y + r + 1);
        const std::uint8_t* gone = row(y - r);
        for (int i = 0; i < vectorBytes; i += 16) {
            uint16x8_t s0 = vld1q_u16(s + i), s1 = vld1q_u16(s + i + 8);
            vst1q_u8(out + i, vcombine_u8(vmovn_u16(Average16(s0, d, a.multiplier, shift)),
                                          vmovn_u16(Average16(s1, d, a.multiplier, shift))));
            if (last) continue;
            const uint8x16_t entering = vld1q_u8(in + i), leaving = vld1q_u8(gone + i);
            s0 = vsubq_u16(vaddw_u8(s0, vget_low_u8(entering)), vmovl_u8(vget_low_u8(leaving)));
            s1 = vsubq_u16(vaddw_u8(s1, vget_high_u8(entering)), vmovl_u8(vget_high_u8(leaving)));
            vst1q_u16(s + i, s0);
            vst1q_u16(s + i + 8, s1);
        }
        for (int i = vectorBytes; i < n; ++i) {
            const auto x = static_cast<std::uint16_t>(2u * s[i] + a.d);
            out[i] = static_cast<std::uint8_t>(
                    static_cast<std::uint16_t>((static_cast<std::uint32_t>(x) * a.multiplier) >> 16) >> a.shift);
            if (!last) s[i] = static_cast<std::uint16_t>(s[i] + in[i] - gone[i]);
        }
    }
}
#endif

void Columns(const std::uint8_t* src, std::uint8_t* dst, int w, int h, int r, IntegerAverage a) {
    thread_local std::vector<std::uint16_t> sums;
    const int n = 4 * w;
    if (sums.size() < static_cast<std::size_t>(n)) sums.resize(static_cast<std::size_t>(n));
#if SALON_BLUR_AVX2
    if (HasAvx2()) return IntegerColumnsAvx2(src, dst, n, h, r, a, sums.data());
#endif
#if SALON_BLUR_NEON
    return IntegerColumnsNeon(src, dst, n, h, r, a, sums.data());
#endif
    IntegerColumns(src, dst, n, h, r, a, sums.data());
}

// dst (h x w pixels) = src (w x h pixels) turned about its diagonal: 4 x 4 blocks in registers, taken 16 x 16 pixels
// at a time so the lines written are still in cache when their next block comes.
void Transpose(const std::uint8_t* src, std::uint8_t* dst, int w, int h) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(src);
    auto* out = reinterpret_cast<std::uint32_t*>(dst);
    auto at = [](int x, int y, int width) { return static_cast<std::ptrdiff_t>(y) * width + x; };
    int blockedW = 0, blockedH = 0;
#if defined(__SSE2__)
    blockedW = w - w % 4;
    blockedH = h - h % 4;
    constexpr int kTile = 16;
    for (int ty = 0; ty < blockedH; ty += kTile)
        for (int tx = 0; tx < blockedW; tx += kTile)
            for (int x = tx; x < std::min(tx + kTile, blockedW); x += 4)
                for (int y = ty; y < std::min(ty + kTile, blockedH); y += 4) {
                    auto load = [&](int row) {
                        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at(x, row, w)));
                    };
                    auto store = [&](int row, __m128i v) {
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at(y, row, h)), v);
                    };
                    const __m128i r0 = load(y), r1 = load(y + 1), r2 = load(y + 2), r3 = load(y + 3);
                    const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpackhi_epi32(r0, r1);
                    const __m128i t2 = _mm_unpacklo_epi32(r2, r3), t3 = _mm_unpackhi_epi32(r2, r3);
                    store(x, _mm_unpacklo_epi64(t0, t2));
                    store(x + 1, _mm_unpackhi_epi64(t0, t2));
                    store(x + 2, _mm_unpacklo_epi64(t1, t3));
                    store(x + 3, _mm_unpackhi_epi64(t1, t3));
                }
#elif SALON_BLUR_NEON
    blockedW = w - w % 4;
    blockedH = h - h % 4;
    constexpr int kTile = 16;
    for (int ty = 0; ty < blockedH; ty += kTile)
        for (int tx = 0; tx < blockedW; tx += kTile)
            for (int x = tx; x < std::min(tx + kTile, blockedW); x += 4)
                for (int y = ty; y < std::min(ty + kTile, blockedH); y += 4) {
                    auto load = [&](int row) { return vld1q_u32(in + at(x, row, w)); };
                    auto store = [&](int row, uint32x4_t v) { vst1q_u32(out + at(y, row, h), v); };
                    // (a0 b0 a2 b2 | a1 b1 a3 b3) of rows a, b and of rows c, d; their halves are the columns.
                    const uint32x4x2_t ab = vtrnq_u32(load(y), load(y + 1));
                    const uint32x4x2_t cd = vtrnq_u32(load(y + 2), load(y + 3));
                    store(x, vcombine_u32(vget_low_u32(ab.val[0]), vget_low_u32(cd.val[0])));
                    store(x + 1, vcombine_u32(vget_low_u32(ab.val[1]), vget_low_u32(cd.val[1])));
                    store(x + 2, vcombine_u32(vget_high_u32(ab.val[0]), vget_high_u32(cd.val[0])));
                    store(x + 3, vcombine_u32(vget_high_u32(ab.val[1]), vget_high_u32(cd.val[1])));
                }
#endif
    // What the blocks left: the last columns of the blocked rows, then the last rows whole.
    for (int y = 0; y < blockedH; ++y)
        for (int x = blockedW; x < w; ++x) out[at(y, x, h)] = in[at(x, y, w)];
    for (int y = blockedH; y < h; ++y)
        for (int x = 0; x < w; ++x) out[at(y, x, h)] = in[at(x, y, w)];
}

}  // namespace

int BoxBlurColor32Job::MaxRadius(int width, int height) { return std::max(0, (std::min(width, height) - 1) / 2); }

int BoxBlurColor32Job::ClampRadius(int radius, int width, int height, const char* what) {
    if (radius <= 0) return 0;
    const int max = MaxRadius(width, height);
    if (radius <= max) return radius;
    engine::Log::Warning(std::string("Blur radius ") + std::to_string(radius) + " of " + what + " is too wide for a " +
                         std::to_string(width) + "x" + std::to_string(height) + " sample; using " +
                         std::to_string(max) + " (2r + 1 must not exceed the sample's side).");
    return max;
}

void BoxBlurColor32Job::Execute() const {
    if (r <= 0 || w <= 0 || h <= 0 || r > MaxRadius(w, h)) return;
    const auto pixels = results.AsSpan(), scratch = copy.AsSpan();
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (pixels.size() < n || scratch.size() < n) return;
    const float iarr = 1.0f / static_cast<float>(r + r + 1);
    auto* px = reinterpret_cast<std::uint8_t*>(pixels.data());
    auto* tmp = reinterpret_cast<std::uint8_t*>(scratch.data());
    IntegerAverage average;
    if (IntegerAverageFor(r, average)) {
        // The row pass is the column pass of the transposed image: both passes then read memory in order and
        // run on whole vectors.
        Transpose(px, tmp, w, h);
        Columns(tmp, px, h, w, r, average);
        Transpose(px, tmp, h, w);
        Columns(tmp, px, w, h, r, average);
        return;
    }
    BlurRows(px, tmp, w, h, r, iarr);
    BlurColumns(tmp, px, w, h, r, iarr);
}

engine::JobHandle BoxBlurColor32Job::Schedule() const {
    return engine::JobSystem::Schedule([job = *this] { job.Execute(); });
}

}  // namespace Zib::ImageProcessing
