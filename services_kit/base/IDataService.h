#pragma once
#include "services_kit/base/AdConfig.h"
#include "services_kit/base/AppRegistrySettings.h"
#include "services_kit/base/RemoteGameConfig.h"

#include "engine/io/Log.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Services {

/// Access to the applied remote configuration, its versions and the session serial number.
class IDataService {
public:
    virtual ~IDataService() = default;
    /// The configuration version at the installation's first start.
    virtual std::string InitialConfigVersion() const = 0;
    /// The configuration version when the service was made.
    virtual std::string CurrentConfigVersion() const = 0;
    /// This session's serial number.
    virtual int SessionSerialNumber() const = 0;
    /// Sets the session serial number.
    virtual void SetSessionSerialNumber(int value) = 0;
    /// True on the installation's first start.
    virtual bool IsFirstGameStart() const = 0;
    /// The applied `adConfig` section, read anew at each call.
    virtual Ads::AdConfig AdConfig() const = 0;
    /// The applied kit record.
    virtual const RemoteGameConfig& GameConfig() const = 0;
    /// The cost-per-action goals.
    virtual std::vector<CpaEvent> CpaEvents() const = 0;
    /// Session tracking settings.
    virtual Services::SessionTracking SessionTracking() const = 0;
    /// Consent switches.
    virtual Services::CmpConfig CmpConfig() const = 0;
    /// The settings asset's app flags.
    virtual Services::AppFlags AppFlags() const = 0;
    /// Draws, stores and returns the next session serial number.
    virtual int GenerateNextSessionSerialNumber() = 0;

    /// A game record parsed once from the applied `game_config` text; null before any text is in place.
    /// T derives from NavrokConfig and is a mapped record (ENGINE_FIELDS).
    template <class T>
    std::shared_ptr<T> GetCustomConfig() {
        auto cached = FindCustomConfig(typeid(T));
        if (cached) return std::dynamic_pointer_cast<T>(cached);
        auto text = GameConfigJson();
        if (!text) return nullptr;
        auto record = std::make_shared<T>();
        // What the mapping refused or could not read keeps its default; say so, or a bad value goes unnoticed.
        for (const std::string& warning : engine::FromJson(*text, *record).warnings)
            engine::Log::Warning("game_config: " + warning);
        StoreCustomConfig(typeid(T), record);
        return record;
    }

protected:
    /// The cached record of a type, or null.
    virtual std::shared_ptr<NavrokConfig> FindCustomConfig(std::type_index type) const = 0;
    /// Caches a record under its type.
    virtual void StoreCustomConfig(std::type_index type, std::shared_ptr<NavrokConfig> record) = 0;
    /// The `game_config` text in place, or nullopt.
    virtual std::optional<std::string> GameConfigJson() const = 0;
};

}  // namespace Services
