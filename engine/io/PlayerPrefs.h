#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Key/value preferences kept in one JSON file. Values keep their type: reading a key as another type gives the default.
class PlayerPrefsStore {
public:
    /// Opens the store on file and loads it; a missing file means empty, a corrupt one is kept as "<file>.corrupt" and the store starts empty.
    explicit PlayerPrefsStore(std::filesystem::path file);

    /// Stores an int.
    void SetInt(std::string_view key, int value);
    /// Stored int, or defaultValue when missing or of another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Stores a float (non-finite values survive a save).
    void SetFloat(std::string_view key, float value);
    /// Stored float, or defaultValue when missing or of another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Stores a string.
    void SetString(std::string_view key, std::string_view value);
    /// Stored string, or defaultValue when missing or of another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// True when the key holds any value.
    bool HasKey(std::string_view key) const;
    /// Removes the key.
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();
    /// Writes the file atomically; false (and a logged error) when it could not be written, the values stay in memory.
    bool Save();
    /// The file behind the store.
    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::map<std::string, Value, std::less<>> _values;
};

/// Process-wide preferences over a current store, by default "playerprefs.json" in the data folder, opened on first use.
class PlayerPrefs {
public:
    /// Name of the file in the data folder.
    static constexpr std::string_view FileName = "playerprefs.json";

    /// Stores an int.
    static void SetInt(std::string_view key, int value);
    /// Stored int or defaultValue.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores a float.
    static void SetFloat(std::string_view key, float value);
    /// Stored float or defaultValue.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Stores a string.
    static void SetString(std::string_view key, std::string_view value);
    /// Stored string or defaultValue.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// True when the key holds a value.
    static bool HasKey(std::string_view key);
    /// Removes the key.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes the current store to disk; call at quit and after important changes.
    static bool Save();

    /// The current store, opened from the data folder if there is none yet.
    static std::shared_ptr<PlayerPrefsStore> Store();
    /// Replaces the current store (tests, or a second profile).
    static void SetStore(std::shared_ptr<PlayerPrefsStore> store);
    /// Drops the current store without saving, so the next use reopens the file from the data folder.
    static void Reset();
};

}  // namespace engine
