#pragma once
#include "services_kit/base/AdConfig.h"

#include "engine/content/JsonMapper.h"

#include <string>
#include <vector>

// The kit's records inside the remote configuration's `game_config` object.
namespace Services {

/// Base of every record type parsed from `game_config`; the key type of the typed-record cache.
struct NavrokConfig {
    virtual ~NavrokConfig() = default;
};

/// One cost-per-action goal.
struct CpaEvent {
    std::string type;
    int value = 0;
    std::string eventKey;
    ENGINE_FIELDS(CpaEvent, type, value, eventKey)
};

/// Session tracking settings.
struct SessionTracking {
    int minimalGapBetweenSessions = 120;  ///< seconds
    ENGINE_FIELDS(SessionTracking, minimalGapBetweenSessions)
};

/// Consent switches.
struct CmpConfig {
    bool enabled = true;
    bool enabledForEmptyIdfa = false;
    ENGINE_FIELDS(CmpConfig, enabled, enabledForEmptyIdfa)
};

/// Exception report switches.
struct ExceptionTracking {
    bool enabled = false;
    int timeout = 0;                      ///< seconds between forwarded reports
    std::vector<int> logLevels{0, 1, 4};  ///< engine log types: Error 0, Assert 1, Exception 4
    ENGINE_FIELDS(ExceptionTracking, enabled, timeout, logLevels)
};

/// The kit's sections of `game_config`.
struct RemoteGameConfig : NavrokConfig {
    Ads::AdConfig adConfig;
    std::vector<CpaEvent> cpaEvents;
    SessionTracking sessionTracking;
    CmpConfig cmp;
    ExceptionTracking exceptionTracking;
    ENGINE_FIELDS(RemoteGameConfig, adConfig, cpaEvents, sessionTracking, cmp, exceptionTracking)
};

}  // namespace Services
