#include "engine/render/TextureSampling.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/BlitSampler.h"

namespace engine {

void SampleAtTexelCentres(const Texture& texture, PixelBuffer& out) {
    detail::BlitSampler(texture.CpuPixels(), texture.GetFilterMode(), texture.WrapMode(), out.Width(), out.Height(),
                        Vector2(1, 1), Vector2(0, 0))
            .Rows(out, 0, out.Height());
}

}  // namespace engine
