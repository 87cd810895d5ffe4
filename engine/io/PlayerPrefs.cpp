/*
 * Keeps typed key/value settings in memory and moves them to and from one JSON file. Construction
 * reads the file once; after that getters and setters touch only the map, and changes reach disk
 * only through Save. Each value carries its type, both in the variant and in the JSON, so an int
 * never comes back as a float. The static functions at the end forward to one shared store,
 * created on first use. Two locks are involved: one guards which store is current, the other
 * guards the values inside a store.
 */
#include "engine/io/PlayerPrefs.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/JsonLimits.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

// File shape: {"version": 1, "values": {"key": {"int": 3} | {"float": 1.5} | {"float": "inf"} | {"string": "x"}}}.
// Types are explicit because a JSON number alone cannot tell 2 from 2.0f, and JSON has no NaN/infinity.
constexpr int FileVersion = 1;

// Non-finite values become strings; the others widen to double exactly, so 0.1f is written as
// about 0.10000000149 and narrows back to the same float.
nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const nlohmann::json& j) {
    if (j.is_number()) {
        // A double beyond the float range has no float value (the conversion would be undefined).
        const double v = j.get<double>();
        // 1e300 passes the JSON parser as a double but exceeds the float maximum of about 3.4e38,
        // so it is refused rather than turned into infinity.
        if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(v);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

}  // namespace

// Load runs without the lock because no other thread can reach an object still under construction.
PlayerPrefsStore::PlayerPrefsStore(std::filesystem::path file) : _file(std::move(file)) { Load(); }

void PlayerPrefsStore::Load() {
    if (!Files::Exists(_file)) return;
    std::string error;
    auto text = Files::ReadAllText(_file, &error);
    bool corrupt = !text;
    nlohmann::json root;
    if (text && !JsonLimits::CheckDepth(*text, error)) {
        corrupt = true;
    } else if (text) {
        // With exceptions off, a syntax error yields a discarded value. The checks run in this
        // order because indexing a non-object throws, and indexing a missing key would insert a
        // null.
        root = nlohmann::json::parse(*text, nullptr, false);
        corrupt = root.is_discarded() || !root.is_object() || !root.contains("values") || !root["values"].is_object();
        if (corrupt) error = "not a preferences document";
    }
    if (corrupt) {
        // Keep the bytes for inspection or recovery; the next Save would otherwise overwrite them.
        std::filesystem::path backup = _file;
        backup += ".corrupt";
        Files::Copy(_file, backup);
        Log::Warning("Preferences file '" + _file.string() + "' is unreadable (" + error +
                     "); starting with empty preferences, the old file is kept as '" + backup.string() + "'");
        return;
    }
    for (const auto& [key, entry] : root["values"].items()) {
        bool ok = false;
        // Exactly one type tag is allowed, so {"int": 1, "float": 2} is refused instead of one of
        // them being picked.
        if (entry.is_object() && entry.size() == 1) {
            if (auto it = entry.find("int"); it != entry.end() && it->is_number_integer()) {
                auto v = it->get<long long>();
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    _values[key] = static_cast<int>(v);
                    ok = true;
                }
            } else if (auto f = entry.find("float"); f != entry.end()) {
                if (auto v = FloatFromJson(*f)) {
                    _values[key] = *v;
                    ok = true;
                }
            } else if (auto s = entry.find("string"); s != entry.end() && s->is_string()) {
                _values[key] = s->get<std::string>();
                ok = true;
            }
        }
        if (!ok)
            Log::Warning("Preferences file '" + _file.string() + "': ignoring malformed value for key '" + key + "'");
    }
}

void PlayerPrefsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(_mutex);
    // Replaces the type along with the value: a key that held a string holds an int afterwards.
    _values.insert_or_assign(std::string(key), value);
}

int PlayerPrefsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // get_if gives null when the variant holds another type, so a stored 2.0f is not converted to
    // 2 but yields the default.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void PlayerPrefsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), value);
}

float PlayerPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

void PlayerPrefsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), std::string(value));
}

std::string PlayerPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    // The result is a copy made under the lock, so a later SetString on the same key cannot change
    // it.
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void PlayerPrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

void PlayerPrefsStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

bool PlayerPrefsStore::Save() {
    // Starts as an object, not null: an empty store must write "values": {} or the next Load would
    // take the file for corrupt.
    nlohmann::json values = nlohmann::json::object();
    {
        // Held only while the values are copied into JSON, so other threads do not wait for the
        // disk write.
        std::lock_guard lock(_mutex);
        for (const auto& [key, value] : _values) {
            if (const int* i = std::get_if<int>(&value))
                values[key] = {{"int", *i}};
            else if (const float* f = std::get_if<float>(&value))
                values[key] = {{"float", FloatToJson(*f)}};
            else
                values[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    nlohmann::json root = {{"version", FileVersion}, {"values", std::move(values)}};
    std::string error;
    // Replace invalid UTF-8 in keys or values rather than throwing out of Save.
    std::string text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    if (!Files::WriteAllTextAtomic(_file, text, &error)) {
        Log::Error("Could not save preferences: " + error);
        return false;
    }
    return true;
}

namespace {

struct CurrentStore {
    std::mutex mutex;
    std::shared_ptr<PlayerPrefsStore> store;
};

CurrentStore& Current() {
    static CurrentStore current;
    return current;
}

}  // namespace

std::shared_ptr<PlayerPrefsStore> PlayerPrefs::Store() {
    CurrentStore& current = Current();
    std::lock_guard lock(current.mutex);
    // Opening happens under the lock, so two threads arriving first share one store. The folder
    // path is read here, which means it must be set before the first access.
    if (!current.store) current.store = std::make_shared<PlayerPrefsStore>(DataFolder::Path() / FileName);
    return current.store;
}

void PlayerPrefs::SetStore(std::shared_ptr<PlayerPrefsStore> store) {
    std::lock_guard lock(Current().mutex);
    // Callers that already hold the old store keep it alive through their shared_ptr; its unsaved
    // values are not written here.
    Current().store = std::move(store);
}

void PlayerPrefs::Reset() { SetStore(nullptr); }

// The shared_ptr returned by Store lives until the call ends, so a concurrent Reset cannot destroy
// the store midway.
void PlayerPrefs::SetInt(std::string_view key, int value) { Store()->SetInt(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store()->GetInt(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store()->SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store()->GetFloat(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store()->SetString(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store()->GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store()->HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store()->DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store()->DeleteAll(); }
bool PlayerPrefs::Save() { return Store()->Save(); }

}  // namespace engine
