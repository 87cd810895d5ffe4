#pragma once

namespace engine {

class PixelBuffer;
class Texture;

/// Fills `out` with slice 0 of `texture` sampled at the texel centres of `out`, with the texture's filter and wrap
/// mode: the same bytes as Texture::Sample at ((x + 0.5) / width, (y + 0.5) / height), done row by row at the
/// speed of the blit.
void SampleAtTexelCentres(const Texture& texture, PixelBuffer& out);

}  // namespace engine
