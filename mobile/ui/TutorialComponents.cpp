/*
 * Fills the component registry with the tutorial types, pairing each string key with its class.
 * The controller, the screen, seven tutorial views and two further hints are entered together in
 * one call.
 */
#include "mobile/ui/TutorialComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectReferences.h"
#include "mobile/ui/FinishBlockedHint.h"
#include "mobile/ui/LevelGuideHintView.h"
#include "mobile/ui/TutorialController.h"
#include "mobile/ui/TutorialViews.h"

namespace Game::Mobile {

void RegisterTutorialComponents() {
    using engine::ComponentRegistry;
    // The string is the key and does not depend on the C++ name: a renamed class can keep it,
    // while a changed string no longer matches content that uses the old one.
    ComponentRegistry::Register<TutorialController>("TutorialController");
    ComponentRegistry::Register<TutorialScreen>("TutorialScreen");
    ComponentRegistry::Register<RotateCameraTutorialView>("RotateCameraTutorialView");
    ComponentRegistry::Register<PickToolTutorialView>("PickToolTutorialView");
    ComponentRegistry::Register<ActivateToolTutorialView>("ActivateToolTutorialView");
    ComponentRegistry::Register<UseEditModeCameraTutorialView>("UseEditModeCameraTutorialView");
    ComponentRegistry::Register<EditModeZoomTutorialView>("EditModeZoomTutorialView");
    ComponentRegistry::Register<EditModeJobIsDoneTutorialView>("EditModeJobIsDoneTutorialView");
    ComponentRegistry::Register<GameModeJobIsDoneTutorialView>("GameModeJobIsDoneTutorialView");
    ComponentRegistry::Register<FinishBlockedHint>("FinishBlockedHint");
    ComponentRegistry::Register<LevelGuideHintView>("LevelGuideHintView");
}

}  // namespace Game::Mobile
