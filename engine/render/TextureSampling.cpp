/*
 * Samples a texture into a pixel buffer row by row, splitting large outputs into row batches for
 * the job system. The sampler is only read while batches run, and each writes its own rows.
 */
#include "engine/render/TextureSampling.h"

#include <algorithm>

#include "engine/jobs/JobSystem.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/BlitSampler.h"

namespace engine {

void SampleAtTexelCentres(const Texture& texture, PixelBuffer& out) {
    const detail::BlitSampler sampler(texture.CpuPixels(), texture.GetFilterMode(), texture.WrapMode(), out.Width(),
                                      out.Height(), Vector2(1, 1), Vector2(0, 0));
    ForRowBatches(out.Width(), out.Height(),
                  [&](int first, int count) { sampler.Rows(out, first, count); });
}

void ForRowBatches(int width, int height, const std::function<void(int first, int count)>& rows) {
    // About 64 K texels a batch; small images are not worth the hand-over.
    constexpr std::size_t kTexelsPerBatch = std::size_t{1} << 16;
    // Widened before multiplying so large sizes do not overflow int; negative sizes count as 0.
    const std::size_t texels = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    if (texels <= kTexelsPerBatch) {
        rows(0, height);
        return;
    }
    // A width of 4096 gives 16 rows a batch; widths above 65536 still get one. Complete waits,
    // keeping the captured reference to rows valid.
    JobSystem::ScheduleParallelForBatch(
            static_cast<std::size_t>(height),
            [&](std::size_t first, std::size_t count) { rows(static_cast<int>(first), static_cast<int>(count)); },
            std::max<std::size_t>(1, kTexelsPerBatch / static_cast<std::size_t>(std::max(width, 1))))
            .Complete();
}

}  // namespace engine
