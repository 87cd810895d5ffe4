#include "core/scoring/BoxBlurColor32Job.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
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
    BlurRows(px, tmp, w, h, r, iarr);
    BlurColumns(tmp, px, w, h, r, iarr);
}

engine::JobHandle BoxBlurColor32Job::Schedule() const {
    return engine::JobSystem::Schedule([job = *this] { job.Execute(); });
}

}  // namespace Zib::ImageProcessing
