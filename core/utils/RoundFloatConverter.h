#pragma once

#include <string>

#include "engine/content/JsonMapper.h"

/// Writes floats as JSON numbers with a fixed number of decimals (ties to even), independent of locale.
class RoundFloatConverter {
public:
    /// Converter writing decimals (0 or more) digits after the point; throws std::invalid_argument below 0.
    explicit RoundFloatConverter(int decimals);

    /// The value, widened to double, rounded to the decimals and written with exactly that many digits
    /// after a '.'; "null" for NaN and infinities, which JSON cannot hold.
    std::string Write(double value) const;
    /// The number token's value as a float; 0 for a token that is not a number.
    static float Read(const engine::Json& token);
    /// Digits after the point.
    int Decimals() const { return _decimals; }

private:
    int _decimals;
};
