/*
 * Ties component types to the string names under which the registry knows them, and adds named
 * methods for those that need to be called by name. It covers the analytics reporters as well as
 * the achievement components from the Game namespace.
 */
#include "core/analytics/AnalyticsComponents.h"

#include "core/analytics/CharacterPropAnalyticsBehaviour.h"
#include "core/analytics/EarringAchievements.h"
#include "core/analytics/GameSceneAnalyticsController.h"
#include "core/analytics/GlassesAchievement.h"
#include "core/analytics/UsageAchievements.h"
#include "core/analytics/GrabPointAnalytics.h"
#include "core/analytics/NavrokInitializer.h"
#include "core/analytics/PlayerTransformAnalytics.h"
#include "engine/content/ComponentRegistry.h"
#include "services_kit/core/Navrok.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/SnapZone.h"

namespace Lumbrix::Analytics {

// The strings are separate from the C++ names: renaming a class leaves its registered name as it
// was, and content that uses a name depends on that string staying the same.
void RegisterAnalyticsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PlayerTransformAnalytics>("PlayerTransformAnalytics");
    ComponentRegistry::Register<CharacterPropAnalyticsBehaviour>("CharacterPropAnalyticsBehaviour");
    ComponentRegistry::Register<GrabPointAnalytics>("GrabPointAnalytics");
    // Both methods are registered so that subscribing and unsubscribing can each be reached by
    // name.
    ComponentRegistry::Register<GrabPointGrabberAnalytics>("GrabPointGrabberAnalytics")
            .Method("SubscribeToEvents", &GrabPointGrabberAnalytics::SubscribeToEvents)
            .Method("UnsubscribeFromEvents", &GrabPointGrabberAnalytics::UnsubscribeFromEvents);
    ComponentRegistry::Register<NavrokInitializer>("NavrokInitializer");
    ComponentRegistry::Register<GameSceneAnalyticsController>("GameSceneAnalyticsController");
    ComponentRegistry::Register<Game::ChairAchievements>("ChairAchievements");
    // The check is exposed by name, so a binding can trigger it without knowing the C++ type.
    ComponentRegistry::Register<Game::EarringAchievements>("EarringAchievements")
            .Method("CheckForSymmetryAchievement", &Game::EarringAchievements::CheckForSymmetryAchievement);
    ComponentRegistry::Register<Game::GlassesAchievement>("GlassesAchievement")
            .Method("CheckForRaveAchievement", &Game::GlassesAchievement::CheckForRaveAchievement);
    ComponentRegistry::Register<Game::UsageAchievements>("UsageAchievements");
}

}  // namespace Lumbrix::Analytics
