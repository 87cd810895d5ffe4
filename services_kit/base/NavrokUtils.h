#pragma once
#include "engine/content/JsonMapper.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Services {

/// Small helpers of the kit: record mapping and the platform name.
struct NavrokUtils {
    /// Reads a record from JSON text with the engine's mapper; nullopt when the text is not a JSON object.
    template <class T>
    static std::optional<T> FromJson(const std::string& text) {
        T record{};
        if (!engine::FromJson(text, record)) return std::nullopt;
        return record;
    }
    /// Same as FromJson, but malformed text throws std::runtime_error with the parser's message.
    template <class T>
    static T FromJsonOrThrow(const std::string& text) {
        T record{};
        auto result = engine::FromJson(text, record);
        if (!result) throw std::runtime_error(result.error);
        return record;
    }
    /// Writes a record as compact JSON text.
    template <class T>
    static std::string ToJson(const T& record) {
        return engine::ToJson(record);
    }
    /// The platform name the kit reports.
    static std::string PlatformName() { return "android"; }
};

}  // namespace Services
