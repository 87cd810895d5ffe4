#include "services_kit/core/NavrokBootstrap.h"

#include "services_kit/ads/AdsPlatform.h"
#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/AdsServiceInitializerFactory.h"
#include "services_kit/analytics/AnalyticsPlatform.h"
#include "services_kit/analytics/AnalyticsService.h"
#include "services_kit/analytics/SystemLoadTracking.h"
#include "services_kit/core/Navrok.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/base/NavrokSettingsContainer.h"
#include "services_kit/base/standins/StandinJournal.h"
#include "services_kit/remote_config/SkelvarLocalization.h"
#include "services_kit/remote_config/SkelvarLocalizationText.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Application.h"

#include <cstdlib>
#include <memory>

namespace Services {

void NavrokBootstrap::Install(engine::Engine& engine) {
    // One journal for every desktop stand-in: its file is one log, written one line at a time.
    auto journal = std::make_shared<Standins::StandinJournal>(engine::DataFolder::Path() / "navrok_standins.log");
    NavrokPlatform::InstallDesktopStandIns(journal, [] {
        std::vector<std::string> names;
        for (const auto& mediation : Navrok::CurrentAppMarketConfig().mediations) names.push_back(mediation.network);
        return names;
    });
    Ads::AdsPlatform::InstallDesktopStandIns(journal);
    Navrok::SetAdsInitializerFactory(std::make_shared<Ads::AdsServiceInitializerFactory>(
            Navrok::LifecycleManager(), [] { return Navrok::IsDebugDevice(); }));
    Analytics::AnalyticsPlatform::InstallDesktopStandIns(journal);
    Navrok::SetAnalyticsServiceFactory([](const NavrokBaseServices& services) {
        Analytics::AnalyticsService::Environment environment;
        environment.AdjustAppToken = Navrok::CurrentAppMarketConfig().adjustAppToken;
        environment.IsKitInitialized = [] { return Navrok::Initialized(); };
        environment.IsDebugDevice = [] { return Navrok::IsDebugDevice(); };
        return Analytics::StartAnalyticsService(services, std::move(environment));
    });
    // The engine's start-up phases happen together on the desktop, before the first scene.
    Analytics::SystemLoadTracking::OnSubsystemRegistration();
    Analytics::SystemLoadTracking::OnAfterAssembliesLoaded();
    Analytics::SystemLoadTracking::OnBeforeSplashScreen();
    Analytics::SystemLoadTracking::OnRuntimeInitialized();
    RemoteConfig::SkelvarLocalization::SetLanguageSources(
            [] { return static_cast<RemoteConfig::SkelvarLanguages>(engine::Application::SystemLanguage()); },
            [] {
                // The POSIX locale stands in for the device's default locale ("hi_IN.UTF-8" -> "hi").
                const char* lang = std::getenv("LANG");
                std::string code = lang ? lang : "";
                return code.substr(0, code.find_first_of("_.@"));
            });
    engine::ComponentRegistry::Register<Navrok>("Navrok").Property("settingsContainer", &Navrok::SettingsContainer,
                                                                   &Navrok::SetSettingsContainer);
    engine::ComponentRegistry::Register<RemoteConfig::SkelvarLocalizationText>("SkelvarLocalizationText");

    // The desktop stand-ins answer after delays of the game's real-time clock.
    engine.AddFrameCallback(engine::FramePhase::FrameStart,
                            [] { Standins::StandinClock::Publish(engine::Time::RealtimeSinceStartup()); });
    auto id = std::make_shared<engine::FrameCallbackId>();
    *id = engine.AddFrameCallback(engine::FramePhase::FrameStart, [&engine, id] {
        if (engine::Time::FrameCount() < 2) return;  // the first scene's own start comes first
        engine.RemoveFrameCallback(*id);
        if (Navrok::Ads()) return;  // a kit component exists already
        // The container is authored on the kit's object; this object is made here, so it gets the packaged one
        // before its creation hook reads it.
        engine::ConstructionScope scope;
        auto* kit = engine::GameObject::Create("Navrok")->AddComponent<Navrok>();
        if (engine::Resources::Exists(NavrokSettingsContainer::ResourceName()))
            kit->SetSettingsContainer(
                    engine::Resources::Load<NavrokSettingsContainer>(NavrokSettingsContainer::ResourceName()));
    });
}

}  // namespace Services
