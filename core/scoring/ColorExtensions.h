#pragma once

#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/math/Vector4.h"

namespace Zib::ImageProcessing {

/// Conversions between 8-bit pixels and the float vectors the blur averages in.
class ColorExtensions {
public:
    /// The four bytes as floats 0..255.
    static engine::Vector4 ToFloat4(engine::Color32 pixel) {
        return engine::Vector4(pixel.r, pixel.g, pixel.b, pixel.a);
    }
    /// Each component converted toward zero to an integer, keeping its low 8 bits (as a byte cast does).
    static engine::Color32 ToColor32(const engine::Vector4& v) {
        return engine::Color32(Byte(v.x), Byte(v.y), Byte(v.z), Byte(v.w));
    }

private:
    static std::uint8_t Byte(float f) {
        return static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(f)) & 0xFFu);
    }
};

}  // namespace Zib::ImageProcessing
