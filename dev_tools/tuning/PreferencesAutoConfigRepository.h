#pragma once

#include "dev_tools/tuning/IAutoConfigRepository.h"

namespace DevTools::Tuning {

/// Tuning values in the preferences store: ints, floats and strings as themselves, bools as the int 1 or 0 (any
/// stored int other than 1 reads as false). Each write and delete is flushed to disk at once, so an edit made in
/// the tuning window survives a crash or a killed process.
class PreferencesAutoConfigRepository final : public IAutoConfigRepository {
public:
    int GetIntOrDefault(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloatOrDefault(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    bool GetBoolOrDefault(std::string_view key, bool defaultValue) override;
    void SetBool(std::string_view key, bool value) override;
    std::string GetStringOrDefault(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
};

}  // namespace DevTools::Tuning
