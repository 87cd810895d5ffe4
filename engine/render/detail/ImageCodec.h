#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageFileFormat.h"

namespace engine::detail {

/// Decodes PNG/JPEG bytes into RGBA8 rows, top row first. Only the named format is decoded, and the size in the
/// header is checked against maxPixels before any pixel is decoded; false with a reason on bad or oversized data.
bool DecodeImageRgba8(const std::vector<std::uint8_t>& data, ImageFileFormat format, std::size_t maxPixels, int& width,
                      int& height, std::vector<std::uint8_t>& rgba, std::string& error);
/// Encodes RGBA8 rows (top row first) as PNG.
std::vector<std::uint8_t> EncodePngRgba8(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine::detail
