#include "core/scoring/BoxBlurColor32Job.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/jobs/JobSystem.h"

namespace Zib::ImageProcessing {

namespace {

// round(sum x (1 / (2r + 1))) for every window sum, computed once per radius as the float product the blur
// is defined by (iarr is a float, halves go to even), so the passes below stay in integers and still give
// exactly the float result: every window sum is an integer below 2^24 and so exact in a float.
const std::vector<std::uint8_t>& AverageTable(int r) {
    thread_local std::vector<std::uint8_t> table;
    thread_local int tableRadius = -1;
    if (tableRadius != r) {
        const int n = 2 * r + 1;
        const float iarr = 1.0f / static_cast<float>(n);
        table.resize(static_cast<std::size_t>(255 * n + 1));
        for (int s = 0; s <= 255 * n; ++s) {
            const float v = std::nearbyint(static_cast<float>(s) * iarr);
            table[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(static_cast<int>(v) & 0xFF);
        }
        tableRadius = r;
    }
    return table;
}

using Px = engine::Color32;

// One sliding window along a line of n pixels spaced stride apart, clamped at both ends; src and dst do not overlap.
inline void BlurLine(const Px* src, Px* dst, int n, int stride, int r, const std::uint8_t* avg) {
    const Px first = src[0], last = src[static_cast<std::ptrdiff_t>(n - 1) * stride];
    int vr = (r + 1) * first.r, vg = (r + 1) * first.g, vb = (r + 1) * first.b, va = (r + 1) * first.a;
    for (int j = 0; j < r; ++j) {
        const Px p = src[static_cast<std::ptrdiff_t>(j) * stride];
        vr += p.r, vg += p.g, vb += p.b, va += p.a;
    }
    auto out = [&](int j) { dst[static_cast<std::ptrdiff_t>(j) * stride] = Px(avg[vr], avg[vg], avg[vb], avg[va]); };
    for (int j = 0; j <= r; ++j) {
        const Px in = src[static_cast<std::ptrdiff_t>(j + r) * stride];
        vr += in.r - first.r, vg += in.g - first.g, vb += in.b - first.b, va += in.a - first.a;
        out(j);
    }
    for (int j = r + 1; j < n - r; ++j) {
        const Px in = src[static_cast<std::ptrdiff_t>(j + r) * stride];
        const Px gone = src[static_cast<std::ptrdiff_t>(j - r - 1) * stride];
        vr += in.r - gone.r, vg += in.g - gone.g, vb += in.b - gone.b, va += in.a - gone.a;
        out(j);
    }
    for (int j = std::max(n - r, r + 1); j < n; ++j) {
        const Px gone = src[static_cast<std::ptrdiff_t>(j - r - 1) * stride];
        vr += last.r - gone.r, vg += last.g - gone.g, vb += last.b - gone.b, va += last.a - gone.a;
        out(j);
    }
}

// The column pass walks whole rows at a time, keeping one window sum per column, so it reads memory in order.
void BlurColumns(const Px* src, Px* dst, int w, int h, int r, const std::uint8_t* avg) {
    thread_local std::vector<std::int32_t> sums;
    sums.assign(static_cast<std::size_t>(w) * 4, 0);
    std::int32_t* s = sums.data();
    auto row = [&](int y) { return src + static_cast<std::ptrdiff_t>(std::clamp(y, 0, h - 1)) * w; };
    for (int k = -r; k <= r; ++k) {
        const Px* p = row(k);
        for (int x = 0; x < w; ++x) {
            s[4 * x] += p[x].r, s[4 * x + 1] += p[x].g, s[4 * x + 2] += p[x].b, s[4 * x + 3] += p[x].a;
        }
    }
    for (int y = 0; y < h; ++y) {
        Px* o = dst + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) o[x] = Px(avg[s[4 * x]], avg[s[4 * x + 1]], avg[s[4 * x + 2]], avg[s[4 * x + 3]]);
        if (y + 1 == h) break;
        const Px* in = row(y + r + 1);
        const Px* gone = row(y - r);
        for (int x = 0; x < w; ++x) {
            s[4 * x] += in[x].r - gone[x].r;
            s[4 * x + 1] += in[x].g - gone[x].g;
            s[4 * x + 2] += in[x].b - gone[x].b;
            s[4 * x + 3] += in[x].a - gone[x].a;
        }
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
    const std::uint8_t* avg = AverageTable(r).data();
    for (int y = 0; y < h; ++y) {
        const std::ptrdiff_t ti = static_cast<std::ptrdiff_t>(y) * w;
        BlurLine(pixels.data() + ti, scratch.data() + ti, w, 1, r, avg);
    }
    BlurColumns(scratch.data(), pixels.data(), w, h, r, avg);
}

engine::JobHandle BoxBlurColor32Job::Schedule() const {
    return engine::JobSystem::Schedule([job = *this] { job.Execute(); });
}

}  // namespace Zib::ImageProcessing
