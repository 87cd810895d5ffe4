#pragma once

#include <string>

#include "core/utils/RoundFloatConverter.h"
#include "engine/content/JsonMapper.h"

/// JSON output helpers.
class JsonUtils {
public:
    /// Compact JSON of a document with every floating-point number rounded to decimals places.
    static std::string ToJsonRoundFloat(const engine::Json& document, int decimals);
    /// Compact JSON of a mapped record with its floats rounded to decimals places.
    template <engine::Record T>
    static std::string ToJsonRoundFloat(const T& record, int decimals) {
        return ToJsonRoundFloat(engine::ToJsonValue(record), decimals);
    }
};
