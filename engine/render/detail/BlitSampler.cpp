/*
 * Resamples one pixel buffer onto another by first working out, per column and per row, which
 * source texels are blended and with what weight, then looping over those tables. The constructor
 * fetches the tables from a per-thread cache and decides whether the blit is a plain copy. Rows
 * then chooses between one block copy, a SIMD row for bilinear RGBA8 and a general row through
 * Color. The sampler holds a reference to the source, which must outlive it and keep its size and
 * layout, since the tables index straight into its texels.
 */
#include "engine/render/detail/BlitSampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Compiles the AVX2 functions even in a build for plain x86-64, as each carries its own target
// attribute; HasAvx2 decides at run time whether they may be called.
#define SALON_BLIT_AVX2 1
#endif
#if defined(__ARM_NEON) && !defined(__SSE2__)
#include <arm_neon.h>
#define SALON_BLIT_NEON 1
#endif

namespace engine::detail {

namespace {

// The SIMD rows repeat this exact form, a + (b - a) * t. The form a * (1 - t) + b * t rounds
// differently and would make the paths disagree.
Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

#if SALON_BLIT_AVX2
bool HasAvx2() {
    // The processor is asked once, on the first call; later rows read the stored answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Two texels' four channels as floats in [0, 1] (byte times 1/255).
__attribute__((target("avx2"))) inline __m256 LoadTwo(const std::uint8_t* row, int first, int second) {
    std::int32_t p0, p1;
    std::memcpy(&p0, row + static_cast<std::size_t>(first) * 4, 4);
    std::memcpy(&p1, row + static_cast<std::size_t>(second) * 4, 4);
    // The first texel goes into the low four bytes and the second into the next four, so after
    // widening each texel fills one 128-bit lane.
    const __m128i bytes = _mm_unpacklo_epi32(_mm_cvtsi32_si128(p0), _mm_cvtsi32_si128(p1));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes)), _mm256_set1_ps(pixel::kInv255));
}

// Two texels of a bilinear row as integers in [0, 255]: two lerps across, one down, clamp, times 255 plus a half,
// truncated.
template <class Tap>
__attribute__((target("avx2"))) inline __m256i FilterTwo(const std::uint8_t* rowA, const std::uint8_t* rowB,
                                                         const Tap& p, const Tap& q, __m256 ty) {
    // In c00 to c11 the first digit picks the column (a or b) and the second the row (A or B). The
    // low lane belongs to p and the high lane to q.
    const __m256 c00 = LoadTwo(rowA, p.a, q.a), c10 = LoadTwo(rowA, p.b, q.b);
    const __m256 c01 = LoadTwo(rowB, p.a, q.a), c11 = LoadTwo(rowB, p.b, q.b);
    // Mask 0xF0 takes the upper four floats from q.t, so each texel's channels are weighted by its
    // own column.
    const __m256 tx = _mm256_blend_ps(_mm256_set1_ps(p.t), _mm256_set1_ps(q.t), 0xF0);
    const __m256 top = _mm256_add_ps(c00, _mm256_mul_ps(_mm256_sub_ps(c10, c00), tx));
    const __m256 bottom = _mm256_add_ps(c01, _mm256_mul_ps(_mm256_sub_ps(c11, c01), tx));
    // The clamp to [0, 1] is left to the saturating packs: a blend of bytes over 255 misses [0, 1] by a rounding at
    // most, and times 255 plus a half truncates to the same integer, or saturates to the same byte.
    const __m256 c = _mm256_add_ps(top, _mm256_mul_ps(_mm256_sub_ps(bottom, top), ty));
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(c, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}

// Both texels of a row (a, then a + 1) for one target texel, as floats in [0, 1]: one widening load.
__attribute__((target("avx2"))) inline __m256 LoadAdjacent(const std::uint8_t* row, int first) {
    // Reads eight bytes, so texel first + 1 must lie in the same row. The adjacent flag ensures
    // this, because it requires b = a + 1 and b is already a wrapped index.
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + static_cast<std::size_t>(first) * 4));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes)), _mm256_set1_ps(pixel::kInv255));
}

// FilterTwo where each texel's two columns are neighbours (b = a + 1), as in every column of a reduction that stays
// inside the source: half the loads, and the two texels' halves swapped into place in registers. tx holds the two
// texels' weights, four lanes each.
template <class Tap>
__attribute__((target("avx2"))) inline __m256i FilterTwoAdjacent(const std::uint8_t* rowA, const std::uint8_t* rowB,
                                                                 const Tap& p, const Tap& q, __m256 tx, __m256 ty) {
    const __m256 ap = LoadAdjacent(rowA, p.a), aq = LoadAdjacent(rowA, q.a);
    const __m256 bp = LoadAdjacent(rowB, p.a), bq = LoadAdjacent(rowB, q.a);
    // Selector 0x20 joins the low halves, the left texels of p and q; 0x31 joins the high halves,
    // their right neighbours. This gives the same layout as two LoadTwo calls.
    const __m256 c00 = _mm256_permute2f128_ps(ap, aq, 0x20), c10 = _mm256_permute2f128_ps(ap, aq, 0x31);
    const __m256 c01 = _mm256_permute2f128_ps(bp, bq, 0x20), c11 = _mm256_permute2f128_ps(bp, bq, 0x31);
    const __m256 top = _mm256_add_ps(c00, _mm256_mul_ps(_mm256_sub_ps(c10, c00), tx));
    const __m256 bottom = _mm256_add_ps(c01, _mm256_mul_ps(_mm256_sub_ps(c11, c01), tx));
    const __m256 c = _mm256_add_ps(top, _mm256_mul_ps(_mm256_sub_ps(bottom, top), ty));
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(c, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}

// The 8-bit bilinear row, four texels a step, two to a 256-bit register: the same float operations in the same
// order as one texel at a time (the target adds AVX2 only, so no multiply and add are fused). Returns the number
// of texels written.
template <class Tap>
__attribute__((target("avx2"))) int Rgba8RowAvx2(const std::uint8_t* rowA, const std::uint8_t* rowB, std::uint8_t* dst,
                                                 const Tap* columns, int width, float rowT,
                                                 const BlitSampler::AdjacentQuad* adjacent) {
    const __m256 ty = _mm256_set1_ps(rowT);
    // After both packs, 32-bit element 0 is texel x, 1 is x + 2, 4 is x + 1 and 5 is x + 3. Taking
    // 0, 4, 1, 5 restores left-to-right order; the upper half only repeats them and is not stored.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    // Only whole groups of four are written. With a width of 10 the loop writes 8 texels and
    // returns 8, and the caller filters the last two. It has no test for bad columns, so the
    // caller must rule them out.
    for (; x + 4 <= width; x += 4) {
        // Lanes hold texels (x, x + 1) and (x + 2, x + 3); packing leaves x, x + 2 | x + 1, x + 3 in each lane.
        __m256i first, second;
        const BlitSampler::AdjacentQuad& quad = adjacent[x / 4];
        if (quad.adjacent) {
            first = FilterTwoAdjacent(rowA, rowB, columns[x], columns[x + 1], _mm256_loadu_ps(quad.tx), ty);
            second = FilterTwoAdjacent(rowA, rowB, columns[x + 2], columns[x + 3], _mm256_loadu_ps(quad.tx + 8), ty);
        } else {
            first = FilterTwo(rowA, rowB, columns[x], columns[x + 1], ty);
            second = FilterTwo(rowA, rowB, columns[x + 2], columns[x + 3], ty);
        }
        // The two packs together limit each channel to a byte: a negative integer becomes 0 and
        // one above 255 becomes 255.
        const __m256i words = _mm256_packs_epi32(first, second);
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(words, words), order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + static_cast<std::size_t>(x) * 4),
                         _mm256_castsi256_si128(bytes));
    }
    return x;
}
#endif

}  // namespace

// Builds the table for one axis; sourceSize must be at least 1. For example, 2 target texels over
// 4 source texels with scale 1 and offset 0 give u = 0.25 and 0.75, so f = 0.5 and 2.5: the first
// blends texels 0 and 1, the second 2 and 3, each with weight 0.5.
std::vector<BlitSampler::Tap> BlitSampler::Axis(int targetSize, int sourceSize, float scale, float offset,
                                                FilterMode filter, TextureWrapMode wrap) {
    // The same operations, in the same order, as Texture::Sample and PixelBuffer::SampleBilinear on one axis.
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(targetSize, 0)));
    const bool repeat = wrap == TextureWrapMode::Repeat;
    auto wrapIndex = [repeat](long i, int n) -> int {
        // Mirror comes here as well: its coordinate is already folded into [0, 1], so only the
        // half-texel overhang at the ends needs clamping.
        if (!repeat) return static_cast<int>(std::clamp<long>(i, 0, n - 1));
        // The remainder takes the sign of i, so negative indices need n added: with n = 4, -1
        // gives 3, while 4 gives 0.
        const long m = i % n;
        return static_cast<int>(m < 0 ? m + n : m);
    };
    for (int i = 0; i < targetSize; ++i) {
        Tap& tap = taps[static_cast<std::size_t>(i)];
        float u = ((i + 0.5f) / targetSize) * scale + offset;
        if (wrap == TextureWrapMode::Mirror) {
            // Mirroring has a period of 2: u = 1.25 folds to 0.75 and u = -0.25 to 0.25. An
            // infinite u becomes NaN here and is still caught by the finite test below.
            const float m = std::fmod(std::fabs(u), 2.0f);
            u = m > 1.0f ? 2.0f - m : m;
        }
        if (!std::isfinite(u)) {
            // Leaving now keeps NaN and infinity away from the integer conversions below, where
            // they would be undefined. The indices and weight stay 0.
            tap.bad = true;
            continue;
        }
        if (filter == FilterMode::Point) {
            // For a tiny negative u such as -1e-9 the result rounds to exactly 1, which is one
            // texel past the end; the index clamp below brings it back to the last texel.
            if (repeat) u -= std::floor(u);
            // Clamped while still a float, because converting a float outside the range of int is
            // undefined.
            const float x = std::clamp(std::floor(u * sourceSize), -1.0f, static_cast<float>(sourceSize));
            tap.a = tap.b = std::clamp(static_cast<int>(x), 0, sourceSize - 1);
            continue;
        }
        // Texel centres lie at half-integers, so the half is taken off to count from centres. At u
        // = 0, f is -0.5, blending texels -1 and 0 equally: with 4 texels, Repeat makes that 3 and
        // 0, and clamping makes both 0.
        const float f = u * sourceSize - 0.5f;
        const float f0 = std::floor(f);
        tap.t = f - f0;
        // The bound keeps the conversion defined and leaves room for i0 + 1 even where long has 32
        // bits.
        const long i0 = static_cast<long>(std::clamp(f0, -1e9f, 1e9f));
        tap.a = wrapIndex(i0, sourceSize);
        tap.b = wrapIndex(i0 + 1, sourceSize);
    }
    return taps;
}

// Returns shared ownership, so a sampler keeps its tables alive after the cache has replaced them.
// The cache belongs to the thread, so no lock is needed to search or fill it.
std::shared_ptr<const BlitSampler::Geometry> BlitSampler::GeometryFor(int sourceWidth, int sourceHeight,
                                                                      FilterMode filter, TextureWrapMode wrap,
                                                                      int width, int height, Vector2 scale,
                                                                      Vector2 offset) {
    struct Key {
        int sourceWidth, sourceHeight, width, height;
        FilterMode filter;
        TextureWrapMode wrap;
        float scaleX, scaleY, offsetX, offsetY;
    };
    const Key key{sourceWidth, sourceHeight, width, height, filter, wrap, scale.x, scale.y, offset.x, offset.y};
    // Keys compare as bits, so a mapping that is not finite finds itself again.
    auto same = [](const Key& a, const Key& b) {
        // The memcmp covers scaleX to offsetY as one run, so these four floats must stay together
        // and in this order in Key. Zero and minus zero count as different, which costs only a
        // rebuild.
        return a.sourceWidth == b.sourceWidth && a.sourceHeight == b.sourceHeight && a.width == b.width &&
               a.height == b.height && a.filter == b.filter && a.wrap == b.wrap &&
               std::memcmp(&a.scaleX, &b.scaleX, 4 * sizeof(float)) == 0;
    };
    struct Entry {
        Key key{};
        std::shared_ptr<const Geometry> geometry;
    };
    constexpr std::size_t kEntries = 4;
    thread_local Entry cache[kEntries];
    // Slots are replaced in turn, whether or not they were used lately: the fifth distinct
    // geometry overwrites the first.
    thread_local std::size_t nextSlot = 0;
    for (const Entry& entry : cache)
        if (entry.geometry && same(entry.key, key)) return entry.geometry;

    auto g = std::make_shared<Geometry>();
    const bool point = filter == FilterMode::Point;
    g->columns = Axis(width, sourceWidth, scale.x, offset.x, filter, wrap);
    g->rows = Axis(height, sourceHeight, scale.y, offset.y, filter, wrap);
    // Tests that each index maps to itself. For bilinear the weight must also be exactly 0, which
    // makes b irrelevant; if rounding leaves even a tiny weight, the axis is filtered as usual.
    auto straight = [point](const std::vector<Tap>& taps) {
        for (std::size_t i = 0; i < taps.size(); ++i)
            if (taps[i].bad || taps[i].a != static_cast<int>(i) || (!point && taps[i].t != 0.0f)) return false;
        return true;
    };
    // Matching indices are not enough: 4 columns over a source 8 wide with scale 0.5 also map 0 to
    // 0 through 3 to 3, but the source rows are longer, so a block copy would read the wrong
    // texels.
    g->straight = width == sourceWidth && height == sourceHeight && straight(g->columns) && straight(g->rows);
    // One such column keeps the whole blit off the AVX2 row, which has no per-column test.
    for (const Tap& col : g->columns) g->anyBadColumn = g->anyBadColumn || col.bad;
    if (!point) {
        // Rounded down, to match the whole groups the AVX2 row handles; leftover columns have no
        // entry.
        g->quads.resize(static_cast<std::size_t>(width / 4));
        for (std::size_t q = 0; q < g->quads.size(); ++q) {
            AdjacentQuad& quad = g->quads[q];
            quad.adjacent = true;
            for (std::size_t k = 0; k < 4; ++k) {
                const Tap& col = g->columns[4 * q + k];
                // Fails at edges where wrapping changed an index, such as a = b = 0 when clamped
                // or 3 and 0 when repeated. One such column sends its whole group to the separate
                // loads.
                quad.adjacent = quad.adjacent && !col.bad && col.b == col.a + 1;
                // Column k fills tx[4k] to tx[4k + 3], so the AVX2 row can load columns 0 and 1
                // from tx and columns 2 and 3 from tx + 8.
                std::fill(quad.tx + 4 * k, quad.tx + 4 * k + 4, col.t);
            }
        }
    }
    // Chosen only after the tables are complete, so a failed allocation above leaves the cached
    // entries as they were.
    Entry& slot = cache[nextSlot];
    nextSlot = (nextSlot + 1) % kEntries;
    slot.key = key;
    slot.geometry = std::move(g);
    return slot.geometry;
}

BlitSampler::BlitSampler(const PixelBuffer& source, FilterMode filter, TextureWrapMode wrap, int width, int height,
                         Vector2 scale, Vector2 offset)
    : _source(source), _point(filter == FilterMode::Point), _width(width), _height(height) {
    // An empty source leaves _geometry null, so Rows must check for this case before it touches
    // the tables.
    if (source.PixelCount() == 0) return;
    _geometry = GeometryFor(source.Width(), source.Height(), filter, wrap, width, height, scale, offset);
    // A point sample can be copied whenever the mapping is straight. A bilinear one passes through
    // floats, so it also needs a byte layout for which BytesRoundTrip holds.
    _identity = _geometry->straight && (_point || (IsByteLayout(source.Layout()) && BytesRoundTrip()));
}

// The end is cut to the target height: with height 10, rows from 8 with a count of 4 write only 8
// and 9. firstRow must not be negative. Calls for separate ranges write separate rows and change
// no member.
void BlitSampler::Rows(PixelBuffer& target, int firstRow, int rowCount) const {
    const int last = std::min(firstRow + rowCount, _height);
    if (_source.PixelCount() == 0) {
        for (int y = firstRow; y < last; ++y)
            for (int x = 0; x < _width; ++x) target.Set(y * _width + x, Color(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    const bool sameLayout = target.Layout() == _source.Layout();
    if (_identity && sameLayout) {
        // One block: row-sized copies between buffers of equal alignment stall on address aliasing.
        const std::size_t rowBytes = static_cast<std::size_t>(_width) * BytesPerPixel(target.Layout());
        // Without this test an empty range past the end would give a negative count, which becomes
        // an enormous size in memcpy.
        if (last > firstRow)
            std::memcpy(target.Bytes().data() + rowBytes * firstRow, _source.Bytes().data() + rowBytes * firstRow,
                        rowBytes * (last - firstRow));
        return;
    }
    for (int y = firstRow; y < last; ++y) {
        // Point sampling stays out of the SIMD row, as GeneralRow already copies its bytes when
        // the layouts match.
        if (!_point && sameLayout && target.Layout() == PixelLayout::RGBA8) {
            Rgba8Row(target, y);
        } else {
            GeneralRow(target, y);
        }
    }
}

// Handles point sampling, differing layouts, layouts other than RGBA8 and rows whose coordinate is
// not finite. Rgba8Row falls back on it too.
void BlitSampler::GeneralRow(PixelBuffer& target, int y) const {
    const Tap& row = _geometry->rows[static_cast<std::size_t>(y)];
    const int w = _source.Width();
    const int out = y * _width;
    const Color first = _source.Get(0);
    // A bad row coordinate spoils every texel in the row, whatever its column, so this comes
    // before any use of row.a or row.b.
    if (row.bad) {
        for (int x = 0; x < _width; ++x) target.Set(out + x, first);
        return;
    }
    if (_point) {
        const int base = row.a * w;
        const int bpp = BytesPerPixel(target.Layout());
        if (target.Layout() == _source.Layout()) {
            // A point sample of the same layout is the source texel's bytes.
            const std::uint8_t* src = _source.Bytes().data();
            std::uint8_t* dst = target.Bytes().data() + static_cast<std::size_t>(out) * bpp;
            for (int x = 0; x < _width; ++x) {
                const Tap& col = _geometry->columns[static_cast<std::size_t>(x)];
                // Index 0 is the source's first texel, the same fallback as the first colour used
                // by the other branches.
                const int index = col.bad ? 0 : base + col.a;
                std::memcpy(dst + static_cast<std::size_t>(x) * bpp, src + static_cast<std::size_t>(index) * bpp, bpp);
            }
            return;
        }
        for (int x = 0; x < _width; ++x) {
            const Tap& col = _geometry->columns[static_cast<std::size_t>(x)];
            target.Set(out + x, col.bad ? first : _source.Get(base + col.a));
        }
        return;
    }
    const int ya = row.a * w, yb = row.b * w;
    for (int x = 0; x < _width; ++x) {
        const Tap& col = _geometry->columns[static_cast<std::size_t>(x)];
        if (col.bad) {
            target.Set(out + x, first);
            continue;
        }
        const Color c00 = _source.Get(ya + col.a), c10 = _source.Get(ya + col.b);
        const Color c01 = _source.Get(yb + col.a), c11 = _source.Get(yb + col.b);
        // Across first, then down, as in the SIMD rows, since another order would round
        // differently. With c00 = 0, the other three 1 and both weights 0.5, the top is 0.5, the
        // bottom 1 and the result 0.75.
        target.Set(out + x, Lerp(Lerp(c00, c10, col.t), Lerp(c01, c11, col.t), row.t));
    }
}

// Requires bilinear filtering and RGBA8 on both sides, because offsets are computed with 4 bytes
// per texel and no conversion takes place.
void BlitSampler::Rgba8Row(PixelBuffer& target, int y) const {
#if SALON_BLIT_NEON
    const Tap& row = _geometry->rows[static_cast<std::size_t>(y)];
    if (row.bad) {
        GeneralRow(target, y);
        return;
    }
    const std::uint8_t* src = _source.Bytes().data();
    const std::size_t stride = static_cast<std::size_t>(_source.Width()) * 4;
    const std::uint8_t* rowA = src + stride * row.a;
    const std::uint8_t* rowB = src + stride * row.b;
    std::uint8_t* dst = target.Bytes().data() + static_cast<std::size_t>(y) * _width * 4;
    const float32x4_t inv255 = vdupq_n_f32(pixel::kInv255), zero = vdupq_n_f32(0.0f), one = vdupq_n_f32(1.0f);
    const float32x4_t k255 = vdupq_n_f32(255.0f), half = vdupq_n_f32(0.5f);
    const float32x4_t ty = vdupq_n_f32(row.t);
    // The scalar path's operations, four channels at a time, as in the SSE2 form below (the build has no fused
    // multiply-adds on ARM, so each product is rounded before its sum): byte times 1/255, two lerps across, one
    // down, then clamp, times 255 plus a half, truncated.
    auto load = [&](const std::uint8_t* p) {
        std::uint32_t bits;
        std::memcpy(&bits, p, 4);
        const uint16x4_t words = vget_low_u16(vmovl_u8(vcreate_u8(bits)));
        return vmulq_f32(vcvtq_f32_u32(vmovl_u16(words)), inv255);
    };
    std::uint32_t firstBits;
    std::memcpy(&firstBits, src, 4);
    for (int x = 0; x < _width; ++x) {
        const Tap& col = _geometry->columns[static_cast<std::size_t>(x)];
        if (col.bad) {
            std::memcpy(dst + static_cast<std::size_t>(x) * 4, &firstBits, 4);
            continue;
        }
        const std::size_t a = static_cast<std::size_t>(col.a) * 4, b = static_cast<std::size_t>(col.b) * 4;
        const float32x4_t tx = vdupq_n_f32(col.t);
        const float32x4_t c00 = load(rowA + a), c10 = load(rowA + b), c01 = load(rowB + a), c11 = load(rowB + b);
        const float32x4_t top = vaddq_f32(c00, vmulq_f32(vsubq_f32(c10, c00), tx));
        const float32x4_t bottom = vaddq_f32(c01, vmulq_f32(vsubq_f32(c11, c01), tx));
        float32x4_t c = vaddq_f32(top, vmulq_f32(vsubq_f32(bottom, top), ty));
        // The clamp cannot be dropped here: the narrowing below keeps only the low bits, so 256
        // would wrap to 0 instead of saturating.
        c = vminq_f32(vmaxq_f32(c, zero), one);
        // Truncating conversion, as _mm_cvttps_epi32; the values are in [0.5, 255.5], so the narrowing is exact.
        const uint32x4_t i = vcvtq_u32_f32(vaddq_f32(vmulq_f32(c, k255), half));
        const uint16x4_t words = vmovn_u32(i);
        const uint8x8_t bytes = vmovn_u16(vcombine_u16(words, words));
        const std::uint32_t out = vget_lane_u32(vreinterpret_u32_u8(bytes), 0);
        std::memcpy(dst + static_cast<std::size_t>(x) * 4, &out, 4);
    }
#elif defined(__SSE2__)
    const Tap& row = _geometry->rows[static_cast<std::size_t>(y)];
    if (row.bad) {
        GeneralRow(target, y);
        return;
    }
    const std::uint8_t* src = _source.Bytes().data();
    const std::size_t stride = static_cast<std::size_t>(_source.Width()) * 4;
    const std::uint8_t* rowA = src + stride * row.a;
    const std::uint8_t* rowB = src + stride * row.b;
    std::uint8_t* dst = target.Bytes().data() + static_cast<std::size_t>(y) * _width * 4;
    const __m128 inv255 = _mm_set1_ps(pixel::kInv255), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    const __m128i zeroi = _mm_setzero_si128();
    const __m128 ty = _mm_set1_ps(row.t);
    // The scalar path's operations, four channels at a time: byte times 1/255, two lerps across, one down, then
    // clamp, times 255 plus a half, truncated.
    auto load = [&](const std::uint8_t* p) {
        std::int32_t bits;
        std::memcpy(&bits, p, 4);
        // Interleaving with zeros widens the bytes as unsigned, so 200 stays 200 instead of
        // turning negative.
        __m128i v = _mm_unpacklo_epi8(_mm_cvtsi32_si128(bits), zeroi);
        v = _mm_unpacklo_epi16(v, zeroi);
        return _mm_mul_ps(_mm_cvtepi32_ps(v), inv255);
    };
    std::int32_t firstBits;
    std::memcpy(&firstBits, src, 4);
    int x = 0;
#if SALON_BLIT_AVX2
    // When the AVX2 row runs, x resumes after its last whole group and the loop below filters at
    // most three texels; otherwise the loop starts at 0 and does the whole row.
    if (!_geometry->anyBadColumn && HasAvx2())
        x = Rgba8RowAvx2(rowA, rowB, dst, _geometry->columns.data(), _width, row.t, _geometry->quads.data());
#endif
    for (; x < _width; ++x) {
        const Tap& col = _geometry->columns[static_cast<std::size_t>(x)];
        if (col.bad) {
            std::memcpy(dst + static_cast<std::size_t>(x) * 4, &firstBits, 4);
            continue;
        }
        const std::size_t a = static_cast<std::size_t>(col.a) * 4, b = static_cast<std::size_t>(col.b) * 4;
        const __m128 tx = _mm_set1_ps(col.t);
        const __m128 c00 = load(rowA + a), c10 = load(rowA + b), c01 = load(rowB + a), c11 = load(rowB + b);
        const __m128 top = _mm_add_ps(c00, _mm_mul_ps(_mm_sub_ps(c10, c00), tx));
        const __m128 bottom = _mm_add_ps(c01, _mm_mul_ps(_mm_sub_ps(c11, c01), tx));
        __m128 c = _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), ty));
        c = _mm_min_ps(_mm_max_ps(c, zero), one);
        const __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, k255), half));
        // Narrows the four integers to bytes in the low 32 bits; the zero operands only fill the
        // unused upper part.
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(i, zeroi), zeroi);
        const std::int32_t out = _mm_cvtsi128_si32(packed);
        std::memcpy(dst + static_cast<std::size_t>(x) * 4, &out, 4);
    }
#else
    // With neither instruction set the scalar row does the work.
    GeneralRow(target, y);
#endif
}

}  // namespace engine::detail
