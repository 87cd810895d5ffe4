#pragma once

#include "services_kit/ads/AdsPlatform.h"
#include "services_kit/analytics/AnalyticsPlatform.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/analytics/SystemLoadTracking.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/base/standins/StandinJournal.h"
#include "services_kit/core/Navrok.h"
#include "services_kit/remote_config/Skelvar.h"
#include "services_kit/remote_config/SkelvarLocalization.h"
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

namespace Services::testing {

/// Forgets what the kit keeps for the life of the process: the facade's services and the registrations made with
/// it, the remote configuration, the localization's sources, the platform bindings and the stand-ins' clock mode.
/// After it the kit starts as in a fresh process, whatever ran before in this one.
inline void ResetKitStatics() {
    // The facade first: its services still reach the platform bindings as they shut down.
    Navrok::ResetForTests();
    RemoteConfig::Skelvar::ResetForTests();
    RemoteConfig::SkelvarRemoteConfig::ResetForTests();
    RemoteConfig::SkelvarLocalization::SetLanguageSources({}, {});
    RemoteConfig::SkelvarLocalization::Reset();
    Analytics::SystemLoadTracking::ResetForTests();
    Analytics::FirebaseEventBuilder::ResetForTests();
    Analytics::AnalyticsPlatform::Reset();
    Ads::AdsPlatform::Reset();
    NavrokPlatform::Reset();
    Standins::StandinClock::SetStepped(false);
}

}  // namespace Services::testing
