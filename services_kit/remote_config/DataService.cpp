/*
 * Serves configuration records and version information to the rest of the kit. The constructor
 * settles the first-start flag, the two versions and the session number once, using the stored
 * player preferences. The record getters hold no copy of their own and read through to Skelvar's
 * shared state, so they follow each newly applied document.
 */
#include "services_kit/remote_config/DataService.h"

#include "services_kit/base/ILoggerService.h"
#include "services_kit/remote_config/Skelvar.h"
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

#include "engine/io/PlayerPrefs.h"

#include <limits>

namespace Services::RemoteConfig {

DataService::DataService(AppRegistrySettings settings, std::shared_ptr<ILoggerService> logger)
    : _settings(std::move(settings)) {
    // The presence of the key decides, not its text, so a first start on an empty version is still
    // recorded as a start.
    _isFirstGameStart = !engine::PlayerPrefs::HasKey(InitialVersionKey);
    if (_isFirstGameStart) {
        _initialConfigVersion = SkelvarRemoteConfig::version();
        engine::PlayerPrefs::SetString(InitialVersionKey, _initialConfigVersion);
        engine::PlayerPrefs::Save();
    } else {
        _initialConfigVersion = engine::PlayerPrefs::GetString(InitialVersionKey);
    }
    logger->SetCustomKey("initial_config", _initialConfigVersion);
    _currentConfigVersion = SkelvarRemoteConfig::version();
    logger->SetCustomKey("current_config", _currentConfigVersion);
    _sessionSerialNumber = NextSerialNumber();
}

int DataService::NextSerialNumber() {
    // Widened to 64 bits so that adding one cannot overflow: a stored 2147483647 gives 2147483648,
    // which the next line caps back to 2147483647.
    const int64_t next = static_cast<int64_t>(engine::PlayerPrefs::GetInt(SessionNumberKey, 0)) + 1;
    const int value = static_cast<int>(std::min<int64_t>(next, std::numeric_limits<int>::max()));
    engine::PlayerPrefs::SetInt(SessionNumberKey, value);
    engine::PlayerPrefs::Save();
    return value;
}

int DataService::GenerateNextSessionSerialNumber() {
    _sessionSerialNumber = NextSerialNumber();
    return _sessionSerialNumber;
}

// Can differ from CurrentConfigVersion(), which keeps the value read by the constructor.
std::string DataService::GetCurrentConfigVersion() { return SkelvarRemoteConfig::version(); }

Ads::AdConfig DataService::AdConfig() const { return Skelvar::remoteConfig().adConfig; }
// Returns a reference into Skelvar's state, whose contents change with the next ApplyDocument; the
// neighbouring getters return copies.
const RemoteGameConfig& DataService::GameConfig() const { return Skelvar::remoteConfig(); }
std::vector<CpaEvent> DataService::CpaEvents() const { return Skelvar::remoteConfig().cpaEvents; }
Services::SessionTracking DataService::SessionTracking() const { return Skelvar::remoteConfig().sessionTracking; }
Services::CmpConfig DataService::CmpConfig() const { return Skelvar::remoteConfig().cmp; }

std::shared_ptr<NavrokConfig> DataService::FindCustomConfig(std::type_index type) const {
    std::lock_guard guard(_mutex);
    auto it = _customConfigs.find(type);
    return it == _customConfigs.end() ? nullptr : it->second;
}

void DataService::StoreCustomConfig(std::type_index type, std::shared_ptr<NavrokConfig> record) {
    std::lock_guard guard(_mutex);
    // emplace keeps an existing entry, so the first record stored for a type stays.
    _customConfigs.emplace(type, std::move(record));
}

std::optional<std::string> DataService::GameConfigJson() const { return Skelvar::remoteConfigJson(); }

}  // namespace Services::RemoteConfig
