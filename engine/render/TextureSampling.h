#pragma once

#include <functional>

namespace engine {

class PixelBuffer;
class Texture;

/// Fills `out` with slice 0 of `texture` sampled at the texel centres of `out`, with the texture's filter and wrap
/// mode: the same bytes as Texture::Sample at ((x + 0.5) / width, (y + 0.5) / height), done row by row at the
/// speed of the blit.
/// Large images are done in batches of rows on the job system.
void SampleAtTexelCentres(const Texture& texture, PixelBuffer& out);

/// Calls rows(first, count) over the rows [0, height) of a width-wide image: at once for small images, else in
/// batches of rows on the job system (the calling thread takes batches too) and returns when all are done. rows
/// must only touch its own rows.
void ForRowBatches(int width, int height, const std::function<void(int first, int count)>& rows);

}  // namespace engine
