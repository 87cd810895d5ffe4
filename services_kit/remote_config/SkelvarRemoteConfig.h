#pragma once
#include "services_kit/remote_config/SkelvarRemoteJSONConfig.h"

#include "engine/io/WebRequest.h"
#include "engine/routine/Routine.h"

#include <string>

namespace Services::RemoteConfig {

/// Puts the remote configuration in place at every start: the cached copy or the packaged one first,
/// then a download from the publisher's endpoint, which is applied and cached (see the version rule).
/// A document is always parsed whole before it is applied or cached, so a bad text changes nothing.
class SkelvarRemoteConfig {
public:
    static constexpr const char* LoggerOrigin = "SkelvarRemoteConfig";
    /// The download's time-out (seconds).
    static constexpr double DefaultRequestTimeoutSeconds = 5.0;

    /// Applies the local copy, downloads, applies or caches, then sets `initialized`.
    static engine::Routine RemoteConfigRoutine(bool firstConfigLoaded);
    /// Applies the cache of this version, or the packaged copy when the cache is missing or unreadable.
    static void LoadLocalGameConfig(const std::string& gameId, const std::string& version);
    /// The request URL; the device ids in its query are percent-encoded.
    static std::string GetEndPoint();
    /// Writes the text as the cache of this application version (atomically); throws on failure.
    static void EmbedConfig(const std::string& jsonString, const std::string& gameId);
    /// Parses a whole document and applies it; throws std::runtime_error on text that is not a JSON object,
    /// in which case nothing changes.
    static void ApplyText(const std::string& text, bool local);
    /// Handles a finished download (the routine's last step, exposed for tests).
    static void HandleResponse(const engine::WebResponse& response, bool firstConfigLoaded, const std::string& gameId);
    /// "GameConfig_" + gameId + "_" + version: the cache file's and the packaged resource's name.
    static std::string ConfigName(const std::string& gameId, const std::string& version);

    /// The applied document.
    static const SkelvarRemoteJSONConfig& remoteJsonConfig();
    /// The applied configuration version, "" before any.
    static std::string version();
    /// True once the client may go on.
    static bool initialized();
    /// Sets the download time-out (tests use short ones).
    static void SetRequestTimeout(double seconds);
    /// Largest configuration answer accepted, in bytes (the web request's default unless set); a larger one is
    /// refused and reported as too large.
    static void SetMaxResponseBytes(std::size_t bytes);
    /// Forgets the applied document (tests).
    static void ResetForTests();

private:
    /// Parses a whole document; throws std::runtime_error on text that is not a JSON object.
    static SkelvarRemoteJSONConfig Parse(const std::string& text, std::optional<std::string>& gameConfigJson);
    /// Applies a parsed document.
    static void Apply(const SkelvarRemoteJSONConfig& document, std::optional<std::string> gameConfigJson, bool local);
};

}  // namespace Services::RemoteConfig
