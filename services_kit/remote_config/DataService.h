/*
 * Declares the data service that joins three sources: values captured at construction, settings
 * passed in by the caller, and the live remote configuration. Custom configuration records are
 * cached per type behind a mutex, while the other members are read and written without it.
 */
#pragma once
#include "services_kit/base/IDataService.h"

#include <map>
#include <mutex>

namespace Services {
class ILoggerService;
}

namespace Services::RemoteConfig {

/// The kit's data service over the applied remote configuration; its versions are fixed at creation.
class DataService final : public IDataService {
public:
    static constexpr const char* InitialVersionKey = "game.initial_version";
    static constexpr const char* SessionNumberKey = "game.session_number";

    /// Reads the versions, records the first start and draws this session's serial number.
    DataService(AppRegistrySettings settings, std::shared_ptr<ILoggerService> logger);

    std::string InitialConfigVersion() const override { return _initialConfigVersion; }
    std::string CurrentConfigVersion() const override { return _currentConfigVersion; }
    int SessionSerialNumber() const override { return _sessionSerialNumber; }
    // Changes the number in memory only. With 3 stored, setting 10 makes SessionSerialNumber()
    // return 10, yet the next GenerateNextSessionSerialNumber() returns 4.
    void SetSessionSerialNumber(int value) override { _sessionSerialNumber = value; }
    bool IsFirstGameStart() const override { return _isFirstGameStart; }
    Ads::AdConfig AdConfig() const override;
    const RemoteGameConfig& GameConfig() const override;
    std::vector<CpaEvent> CpaEvents() const override;
    Services::SessionTracking SessionTracking() const override;
    Services::CmpConfig CmpConfig() const override;
    // Comes from the settings given to the constructor, so applying a remote configuration does
    // not change it.
    Services::AppFlags AppFlags() const override { return _settings.config.app.flags; }
    int GenerateNextSessionSerialNumber() override;
    /// The live configuration version.
    static std::string GetCurrentConfigVersion();

protected:
    // Returns null when no record has been stored for the type.
    std::shared_ptr<NavrokConfig> FindCustomConfig(std::type_index type) const override;
    void StoreCustomConfig(std::type_index type, std::shared_ptr<NavrokConfig> record) override;
    std::optional<std::string> GameConfigJson() const override;

private:
    // Adds one to the stored number, saves it and returns it; the caller must put the result in
    // _sessionSerialNumber.
    int NextSerialNumber();

    AppRegistrySettings _settings;
    std::string _initialConfigVersion;
    std::string _currentConfigVersion;
    int _sessionSerialNumber = 0;
    bool _isFirstGameStart = false;
    // Mutable because the const FindCustomConfig has to lock it too.
    mutable std::mutex _mutex;
    std::map<std::type_index, std::shared_ptr<NavrokConfig>> _customConfigs;
};

}  // namespace Services::RemoteConfig
