#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

/// Decodes PNG/JPEG bytes into RGBA8 rows, top row first; false with a reason on bad data.
bool DecodeImageRgba8(const std::vector<std::uint8_t>& data, int& width, int& height, std::vector<std::uint8_t>& rgba,
                      std::string& error);
/// Encodes RGBA8 rows (top row first) as PNG.
std::vector<std::uint8_t> EncodePngRgba8(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine::detail
