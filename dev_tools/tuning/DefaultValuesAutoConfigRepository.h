/*
 * Keeps no state, so a write followed by a read of the same key still gives the caller's own
 * default: SetInt(key, 7) and then GetIntOrDefault(key, 3) returns 3.
 */
#pragma once

#include "dev_tools/tuning/IAutoConfigRepository.h"

namespace DevTools::Tuning {

/// Answers every read with the given default and ignores writes: the repository while defaults are forced.
class DefaultValuesAutoConfigRepository final : public IAutoConfigRepository {
public:
    int GetIntOrDefault(std::string_view, int defaultValue) override { return defaultValue; }
    void SetInt(std::string_view, int) override {}
    float GetFloatOrDefault(std::string_view, float defaultValue) override { return defaultValue; }
    void SetFloat(std::string_view, float) override {}
    bool GetBoolOrDefault(std::string_view, bool defaultValue) override { return defaultValue; }
    void SetBool(std::string_view, bool) override {}
    std::string GetStringOrDefault(std::string_view, std::string_view defaultValue) override {
        // The view is copied into an owned string, so the result stays valid after the caller's
        // buffer is gone.
        return std::string(defaultValue);
    }
    void SetString(std::string_view, std::string_view) override {}
    void Delete(std::string_view) override {}
};

}  // namespace DevTools::Tuning
