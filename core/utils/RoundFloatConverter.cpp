#include "core/utils/RoundFloatConverter.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

RoundFloatConverter::RoundFloatConverter(int decimals) : _decimals(decimals) {
    if (decimals < 0) throw std::invalid_argument("RoundFloatConverter: decimals must be 0 or more");
}

std::string RoundFloatConverter::Write(double value) const {
    if (!std::isfinite(value)) return "null";
    // Fixed notation from the exact binary value: an exact tie goes to the even digit, and no locale applies.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, _decimals);
    if (result.ec != std::errc()) return "null";
    return std::string(buffer, result.ptr);
}

float RoundFloatConverter::Read(const engine::Json& token) { return token.is_number() ? token.get<float>() : 0.0f; }
