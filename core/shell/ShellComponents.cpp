/*
 * Ties text names to the C++ component types of the boot, so that content can ask for a component
 * by name. The registry is reached through static calls, and the order of the entries carries no
 * dependency between them.
 */
#include "core/shell/ShellComponents.h"

#include "core/analytics/ClickButtonAnalytics.h"
#include "core/analytics/MetadataUnlockable.h"
#include "core/shell/FadeScreen.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/InitGame.h"
#include "core/shell/InitLogo.h"
#include "core/shell/LoadGameVersionText.h"
#include "core/shell/LoadingTextAnimation.h"
#include "core/shell/LocalizeText.h"
#include "engine/content/ComponentRegistry.h"

namespace Game {

void RegisterShellComponents(engine::Engine&) {
    // The text is independent of the C++ name: renaming a class leaves its registered name as it
    // was, and content that uses the old text keeps matching.
    engine::ComponentRegistry::Register<GlobalManager>("GlobalManager");
    engine::ComponentRegistry::Register<InitGame>("InitGame");
    engine::ComponentRegistry::Register<FadeScreen>("FadeScreen");
    engine::ComponentRegistry::Register<InitLogo>("InitLogo");
    engine::ComponentRegistry::Register<LocalizeText>("LocalizeText");
    engine::ComponentRegistry::Register<LoadingTextAnimation>("LoadingTextAnimation");
    engine::ComponentRegistry::Register<LoadGameVersionText>("LoadGameVersionText");
    engine::ComponentRegistry::Register<RatingUnlocks>("RatingUnlocks");
    engine::ComponentRegistry::Register<CombUnlock>("CombUnlock");
    // The registered name omits the namespace. This entry also binds a method, so OnClick can be
    // reached by its text name.
    engine::ComponentRegistry::Register<Lumbrix::Analytics::ClickButtonAnalytics>("ClickButtonAnalytics")
            .Method("OnClick", &Lumbrix::Analytics::ClickButtonAnalytics::OnClick);
}

}  // namespace Game
