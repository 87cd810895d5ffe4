/*
 * Ties each session component type to the string that names it for content, together with the
 * methods that may be called by name. The public function registers the core session types first
 * and then hands over to a file-local helper for the environment, mixed-reality and ambience
 * types. Both write to the registry through static calls and keep no state here, and the engine
 * argument is not read. The strings are separate from the C++ names, so renaming a class or method
 * leaves the registered name as it was.
 */
#include "core/session/SessionComponents.h"

#include "core/session/ActivateToolButton.h"
#include "core/session/BackgroundSphere.h"
#include "core/session/BatchSpriteRenderer.h"
#include "core/session/CreativeModeManager.h"
#include "core/session/EnvironmentObject.h"
#include "core/session/EnvironmentSwitcher.h"
#include "core/session/Exhaust.h"
#include "core/session/GameManager.h"
#include "core/session/GameTool.h"
#include "core/session/GameTools.h"
#include "core/session/GameToolsUnlockController.h"
#include "core/session/GameToolsUsagesSample.h"
#include "core/session/HideItem.h"
#include "core/session/RotatableChair.h"
#include "core/session/SittingCharLocation.h"
#include "core/session/StandingCharLocation.h"
#include "core/session/EnvironmentSelectButtonSphere.h"
#include "core/session/GlobalVolumeChange.h"
#include "core/session/InEditorAdsScreen.h"
#include "core/session/MREnvironmentObject.h"
#include "core/session/MREnvironmentSelectButtonText.h"
#include "core/session/MRModeEnvironmentSwitcher.h"
#include "core/session/SceneMRController.h"
#include "core/session/TestBatching.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/render/MaterialResources.h"

namespace Game {

namespace {

// The environment globes, the mixed-reality stubs and the ambience pieces of the salon scenes.
void RegisterEnvironmentAndAmbienceComponents() {
    using engine::ComponentRegistry;
    // PlayOnSelect is the only method bound for this type; another handler would need its own
    // Method call before it could be reached by name.
    ComponentRegistry::Register<EnvironmentSelectButtonSphere>("EnvironmentSelectButtonSphere")
            .Method("PlayOnSelect", &EnvironmentSelectButtonSphere::PlayOnSelect);
    // The type has no fields or behaviour, but it still needs its name here so that content can
    // place one for MRModeEnvironmentSwitcher to find.
    ComponentRegistry::Register<SceneMRController>("SceneMRController");
    ComponentRegistry::Register<MRModeEnvironmentSwitcher>("MRModeEnvironmentSwitcher");
    ComponentRegistry::Register<MREnvironmentObject>("MREnvironmentObject");
    ComponentRegistry::Register<MREnvironmentSelectButtonText>("MREnvironmentSelectButtonText");
    ComponentRegistry::Register<GlobalVolumeChange>("GlobalVolumeChange");
    ComponentRegistry::Register<TestBatching>("TestBatching");
    ComponentRegistry::Register<InEditorAdsScreen>("InEditorAdsScreen")
            .Method("SetBannerVisible", &InEditorAdsScreen::SetBannerVisible);
}

}  // namespace

// The session harness runs this on every engine start, many times in one process, so each
// registration has to tolerate being repeated under the same name.
void RegisterSessionComponents(engine::Engine&) {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameManager>("GameManager")
            .Method("SetupNewGameSession", &GameManager::SetupNewGameSession)
            .Method("StartGameSession", &GameManager::StartGameSession)
            .Method("PrepareToSessionEnd", &GameManager::PrepareToSessionEnd)
            .Method("EndGameSession", &GameManager::EndGameSession)
            .Method("SetupNextGameSession", &GameManager::SetupNextGameSession);
    ComponentRegistry::Register<GameTools>("GameTools");
    ComponentRegistry::Register<BatchSpriteRenderer>("BatchSpriteRenderer");
    ComponentRegistry::Register<GameTool>("GameTool");
    ComponentRegistry::Register<GameToolsUnlockController>("GameToolsUnlockController");
    ComponentRegistry::Register<GameToolsUsagesSample>("GameToolsUsagesSample");
    ComponentRegistry::Register<ActivateToolButton>("ActivateToolButton");
    // No method is bound: showing, moving and turning the chair are left to C++ callers, while its
    // two listed fields come from the class's ENGINE_FIELDS.
    ComponentRegistry::Register<RotatableChair>("RotatableChair");
    ComponentRegistry::Register<HideItem>("HideItem");
    ComponentRegistry::Register<HideChairControls>("HideChairControls");
    ComponentRegistry::Register<SittingCharLocation>("SittingCharLocation");
    ComponentRegistry::Register<StandingCharLocation>("StandingCharLocation");
    // The scene's sphere animator also has triggers called Show and Hide. The strings here name
    // the C++ methods, so changing one set does not change the other.
    ComponentRegistry::Register<BackgroundSphere>("BackgroundSphere")
            .Method("Show", &BackgroundSphere::Show)
            .Method("Hide", &BackgroundSphere::Hide);
    // The first method takes an index and the second takes none.
    ComponentRegistry::Register<EnvironmentSwitcher>("EnvironmentSwitcher")
            .Method("SwitchToEnvironment", &EnvironmentSwitcher::SwitchToEnvironment)
            .Method("SwitchToTheNextEnvironment", &EnvironmentSwitcher::SwitchToTheNextEnvironment);
    ComponentRegistry::Register<EnvironmentObject>("EnvironmentObject");
    ComponentRegistry::Register<CreativeModeManager>("CreativeModeManager");
    ComponentRegistry::Register<Exhaust>("Exhaust");
    RegisterEnvironmentAndAmbienceComponents();
}

}  // namespace Game
