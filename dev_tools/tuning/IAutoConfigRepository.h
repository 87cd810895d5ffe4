#pragma once

#include <string>
#include <string_view>

namespace DevTools::Tuning {

/// Where tuning values are read and written, by key.
class IAutoConfigRepository {
public:
    virtual ~IAutoConfigRepository() = default;
    /// The stored int, or defaultValue when nothing is stored.
    virtual int GetIntOrDefault(std::string_view key, int defaultValue) = 0;
    /// Stores an int.
    virtual void SetInt(std::string_view key, int value) = 0;
    /// The stored float, or defaultValue.
    virtual float GetFloatOrDefault(std::string_view key, float defaultValue) = 0;
    /// Stores a float.
    virtual void SetFloat(std::string_view key, float value) = 0;
    /// The stored bool, or defaultValue.
    virtual bool GetBoolOrDefault(std::string_view key, bool defaultValue) = 0;
    /// Stores a bool.
    virtual void SetBool(std::string_view key, bool value) = 0;
    /// The stored string, or defaultValue.
    virtual std::string GetStringOrDefault(std::string_view key, std::string_view defaultValue) = 0;
    /// Stores a string.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// Forgets the key.
    virtual void Delete(std::string_view key) = 0;
};

}  // namespace DevTools::Tuning
