/*
 * Stands in for the data service in tests, with no files or settings behind it. The getters read
 * the public members at each call, so a test may change them at any time, while custom records go
 * through a map keyed by type.
 */
#pragma once
#include "services_kit/base/IDataService.h"

#include <map>

namespace Services::testing {

/// An IDataService over a record that tests set directly.
class StubDataService : public IDataService {
public:
    RemoteGameConfig config;
    std::optional<std::string> gameConfigJson;
    Services::AppFlags flags;

    // Equal to the current version, so a comparison of the two finds no configuration change.
    std::string InitialConfigVersion() const override { return "1"; }
    std::string CurrentConfigVersion() const override { return "1"; }
    int SessionSerialNumber() const override { return _session; }
    void SetSessionSerialNumber(int value) override { _session = value; }
    bool IsFirstGameStart() const override { return false; }
    Ads::AdConfig AdConfig() const override { return config.adConfig; }
    // Returns a reference to the member, so a caller that keeps it sees later edits and must not
    // outlive the stub.
    const RemoteGameConfig& GameConfig() const override { return config; }
    std::vector<CpaEvent> CpaEvents() const override { return config.cpaEvents; }
    Services::SessionTracking SessionTracking() const override { return config.sessionTracking; }
    Services::CmpConfig CmpConfig() const override { return config.cmp; }
    Services::AppFlags AppFlags() const override { return flags; }
    // Increments first: from the initial 1, the first call returns 2 and the getter then agrees.
    int GenerateNextSessionSerialNumber() override { return ++_session; }

protected:
    // Null means that nothing is stored for the type yet.
    std::shared_ptr<NavrokConfig> FindCustomConfig(std::type_index type) const override {
        auto it = _cache.find(type);
        return it == _cache.end() ? nullptr : it->second;
    }
    void StoreCustomConfig(std::type_index type, std::shared_ptr<NavrokConfig> record) override {
        // Replaces an earlier record of the same type. Entries are never removed, so changing
        // gameConfigJson later leaves a stored record as it was.
        _cache[type] = record;
    }
    std::optional<std::string> GameConfigJson() const override { return gameConfigJson; }

private:
    int _session = 1;
    std::map<std::type_index, std::shared_ptr<NavrokConfig>> _cache;
};

}  // namespace Services::testing
