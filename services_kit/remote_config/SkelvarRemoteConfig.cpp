/*
 * Brings the game's configuration into the process: first a local copy, cached or packaged, then
 * one download over HTTP. RemoteConfigRoutine drives this, and both paths go through Parse and
 * Apply, which pass the document to the localisation table and the analytics client. A downloaded
 * answer is also written to the cache under the name the local load reads at the next start.
 * Failures while loading, parsing or caching are logged and leave the routine running, so the
 * initialized flag is still set at its end.
 */
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

#include "services_kit/base/ILoggerService.h"
#include "services_kit/base/NavrokKit.h"
#include "services_kit/remote_config/Skelvar.h"

#include "engine/content/Resources.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/routine/Wait.h"

#include <memory>
#include <random>
#include <stdexcept>

namespace Services::RemoteConfig {
namespace {
struct State {
    SkelvarRemoteJSONConfig document;
    std::string version;
    // Set by RemoteConfigRoutine, either before the download or once it has been handled,
    // depending on its argument.
    bool initialized = false;
    double timeout = SkelvarRemoteConfig::DefaultRequestTimeoutSeconds;
    std::size_t maxBytes = engine::WebRequest::DefaultMaxBodyBytes;
};
State& S() {
    static State state;
    return state;
}

std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 stay valid arguments for isalnum and valid indexes after
    // the shift.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: '&' is 0x26 and becomes "%26", which keeps it from splitting the
            // query string.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

ILoggerService& Log() { return *NavrokKit::Logger(); }
}  // namespace

const SkelvarRemoteJSONConfig& SkelvarRemoteConfig::remoteJsonConfig() { return S().document; }
std::string SkelvarRemoteConfig::version() { return S().version; }
bool SkelvarRemoteConfig::initialized() { return S().initialized; }
void SkelvarRemoteConfig::SetRequestTimeout(double seconds) { S().timeout = seconds; }
void SkelvarRemoteConfig::SetMaxResponseBytes(std::size_t bytes) { S().maxBytes = bytes; }
// Also puts the request timeout and the size limit back to their defaults.
void SkelvarRemoteConfig::ResetForTests() { S() = State{}; }

// The application version is part of the name, so a cache written by one version is not picked up
// by another: game "g1" at 2.0 reads "GameConfig_g1_2.0".
std::string SkelvarRemoteConfig::ConfigName(const std::string& gameId, const std::string& version) {
    return "GameConfig_" + gameId + "_" + version;
}

// Throws on malformed JSON and on a document that does not map to the expected fields. The output
// text is assigned last, so it stays untouched when this throws or when the document has no
// game_config.
SkelvarRemoteJSONConfig SkelvarRemoteConfig::Parse(const std::string& text,
                                                   std::optional<std::string>& gameConfigJson) {
    engine::Json json;
    std::string error;
    if (!engine::TryParseJson(text, json, error)) throw std::runtime_error(error);
    SkelvarRemoteJSONConfig document;
    auto result = engine::FromJsonValue(json, document);
    if (!result) throw std::runtime_error(result.error);
    auto it = json.find("game_config");
    // Kept as text beside the typed fields, so readers can get at the whole game_config subtree.
    if (it != json.end()) gameConfigJson = it->dump();
    return document;
}

void SkelvarRemoteConfig::Apply(const SkelvarRemoteJSONConfig& document, std::optional<std::string> gameConfigJson,
                                bool local) {
    // The document, texts and version are stored first, so they are already current when
    // ApplyDocument runs in the client.
    S().document = document;
    SkelvarLocalization::Setup(document.localization);
    S().version = document.version;
    Skelvar::ApplyDocument(document.game_config, document.debug, document.mediation_debugger, std::move(gameConfigJson),
                           local);
}

void SkelvarRemoteConfig::ApplyText(const std::string& text, bool local) {
    std::optional<std::string> gameConfig;
    // Parsing comes first, so a text that throws here has changed nothing.
    auto document = Parse(text, gameConfig);
    Apply(document, std::move(gameConfig), local);
}

// Tries the cached download, then the packaged copy, and applies the first that works. When
// neither holds any text, it returns quietly and the state stays as it was.
void SkelvarRemoteConfig::LoadLocalGameConfig(const std::string& gameId, const std::string& version) {
    const std::string name = ConfigName(gameId, version);
    std::string text;
    const auto cachePath = engine::DataFolder::Path() / name;
    if (engine::Files::Exists(cachePath)) {
        std::string error;
        if (auto read = engine::Files::ReadAllText(cachePath, &error))
            text = *read;
        else
            Log().LogError(LoggerOrigin, "LoadLocalGameConfig exception: " + error, nullptr);
    }
    // An empty or unreadable cache file is treated like an absent one and leads on to the packaged
    // copy.
    if (!text.empty()) {
        try {
            ApplyText(text, true);
            Log().Log(LoggerOrigin, "Local config loaded");
            return;
        } catch (const std::exception& e) {
            // A damaged cache must not hide the packaged copy.
            Log().LogError(LoggerOrigin, std::string("LoadLocalGameConfig exception: ") + e.what(), nullptr);
            // Without this, a damaged cache text would be parsed a second time whenever there is
            // no packaged copy.
            text.clear();
        }
    }
    try {
        if (engine::Resources::Exists(name))
            if (auto packaged = engine::Resources::LoadText(name)) text = *packaged;
        if (text.empty()) return;
        ApplyText(text, true);
        Log().Log(LoggerOrigin, "Local config loaded");
    } catch (const std::exception& e) {
        Log().LogError(LoggerOrigin, std::string("LoadLocalGameConfig Resources exception: ") + e.what(),
                       std::current_exception());
    }
}

// The base URL is joined directly to the game id, so it has to bring its own trailing separator.
// The device ids are read at the moment of the call and percent-encoded as query values.
std::string SkelvarRemoteConfig::GetEndPoint() {
    // Seeded once and kept between calls; both bounds below are inclusive, so the request id has
    // nine digits.
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> requestId(100000000, 899999999);
    return NavrokKit::Settings().endpoints.configBaseUrl + SkelvarConfig::gameId() + "/" +
           Skelvar::ApplicationVersion() + "?request_id=" + std::to_string(requestId(random)) +
           "&device_idfa=" + PercentEncode(Skelvar::deviceIDFA()) + "&device_id=" + PercentEncode(Skelvar::deviceId());
}

// Stores the answer's text unchanged, under the name LoadLocalGameConfig will build for the same
// game and version. A failed write throws, and HandleResponse logs it.
void SkelvarRemoteConfig::EmbedConfig(const std::string& jsonString, const std::string& gameId) {
    const auto path = engine::DataFolder::Path() / ConfigName(gameId, Skelvar::ApplicationVersion());
    std::string error;
    if (!engine::Files::WriteAllTextAtomic(path, jsonString, &error))
        throw std::runtime_error("cannot write " + path.filename().string() + ": " + error);
}

void SkelvarRemoteConfig::HandleResponse(const engine::WebResponse& response, bool firstConfigLoaded,
                                         const std::string& gameId) {
    try {
        // Without an answer there is nothing to parse, and the configuration already loaded stays
        // in force.
        if (response.result == engine::WebRequestResult::ConnectionError) {
            Log().LogError(LoggerOrigin, "Error: " + response.error, nullptr);
            return;
        }
        if (response.result == engine::WebRequestResult::DataProcessingError) {
            // An answer over the size limit arrives without its body; it is not malformed, it is too large.
            Log().LogError(LoggerOrigin, "Error: " + response.error, nullptr);
            return;
        }
        Log().Log(LoggerOrigin, "Configuration response: " + std::to_string(response.body.size()) + " bytes");
        // Only a 200 is used; the body of any other status is neither applied nor cached.
        if (response.statusCode != 200) return;
        const std::string& text = response.body;
        // Parsed before anything is applied or cached: a broken answer leaves the copy in place untouched.
        std::optional<std::string> gameConfig;
        auto document = Parse(text, gameConfig);
        // When the flag is false, the download takes effect in this session. When it is true, the
        // running configuration stays and the answer only goes to the cache.
        if (!firstConfigLoaded) {
            Apply(document, std::move(gameConfig), false);
            Skelvar::SaveFirstRemoteConfigLoaded();
        }
        // Reached only with a text that has parsed. If the write throws, a document applied above
        // stays in force.
        EmbedConfig(text, gameId);
        // After an update the first download is cached for the next start; recording the version here lets the
        // starts after that apply downloads again instead of always running one configuration behind.
        if (firstConfigLoaded) Skelvar::SaveFirstRemoteConfigLoaded();
    } catch (const std::exception&) {
        Log().LogError(LoggerOrigin, "Failed to download remote config", std::current_exception());
    }
}

// With the flag true, the local configuration counts as ready at once and the download continues
// behind it. With false, readiness waits until the answer has been handled, so callers see the
// downloaded values if there are any.
engine::Routine SkelvarRemoteConfig::RemoteConfigRoutine(bool firstConfigLoaded) {
    const std::string gameId = SkelvarConfig::gameId();
    // Runs before the request, so a local configuration is already in force if the download fails.
    LoadLocalGameConfig(gameId, Skelvar::ApplicationVersion());
    if (firstConfigLoaded) S().initialized = true;
    // No endpoint (the desktop default): the local configuration is all there is; the kit says so once at start.
    if (NavrokKit::Settings().endpoints.configBaseUrl.empty()) {
        S().initialized = true;
        co_return;
    }

    auto request = std::make_shared<engine::WebRequest>(GetEndPoint());
    request->SetRequestHeader("Authorization", "Bearer " + Skelvar::appToken());
    // Timeout and size limit are read here, so changing them later affects only a later request.
    request->SetTimeout(S().timeout);
    request->SetMaxBodyBytes(S().maxBytes);
    request->Send();
    // Polled rather than awaited through a predicate: GCC 12 may destroy a capturing temporary of a co_await twice.
    while (!request->IsDone()) co_await engine::Wait::NextFrame();
    // Logs standard exceptions itself and does not pass them on, so a broken answer still reaches
    // the line that marks the configuration as ready.
    HandleResponse(request->Response(), firstConfigLoaded, gameId);
    S().initialized = true;
}

}  // namespace Services::RemoteConfig
