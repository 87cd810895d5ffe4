#pragma once
#include "engine/content/JsonMapper.h"

#include <string>

namespace Services::RemoteConfig {

/// The publisher client's saved settings, "SkelvarSettings.json" in the data folder.
struct SkelvarSavedSettings {
    std::string deviceId, source, campaign, creative, tracker, externalDeviceId, sourceAppId;
    int level = 0;
    int stage = 0;
    bool trackingPopupShown = false;
    std::string remoteConfigLoadedVersion;  ///< app version at which a download was last applied
    std::string lastRemoteConfigVersion;    ///< configuration version in use at the last start
    ENGINE_FIELDS(SkelvarSavedSettings, deviceId, source, campaign, creative, tracker, externalDeviceId, sourceAppId,
                  level, stage, trackingPopupShown, remoteConfigLoadedVersion, lastRemoteConfigVersion)
};

/// An engine exception as the publisher client reports it.
struct SkelvarEngineException {
    std::string scene, exception, stackTrace;
    ENGINE_FIELDS(SkelvarEngineException, scene, exception, stackTrace)
};

}  // namespace Services::RemoteConfig
