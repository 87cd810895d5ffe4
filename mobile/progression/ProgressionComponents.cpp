/*
 * Ties string names to component types, and for a few of them to member functions, so that content
 * can refer to both by name. The strings are the contract: renaming a C++ class or method leaves
 * its string as it was, and changing a string breaks content that still uses the old one. Only
 * methods with a Method call are reachable by name here; the other types are registered as bare
 * components.
 */
#include "mobile/progression/ProgressionComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectReferences.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mobile/progression/ClaimToolPopup.h"
#include "mobile/progression/ExtraStarsButton.h"
#include "mobile/progression/UnlockProgressBar.h"
#include "mobile/progression/UnlockScreenTool.h"
#include "mobile/progression/UnlockToolScreen.h"
#include "mobile/progression/UnlockedToolContainer.h"

namespace Game::Mobile {

void RegisterProgressionComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UnlockToolScreen>("UnlockToolScreen")
            .Method("ProceedToANextSession", &UnlockToolScreen::ProceedToANextSession);
    ComponentRegistry::Register<UnlockProgressBar>("UnlockProgressBar");
    ComponentRegistry::Register<ProgressBarStarsCounter>("ProgressBarStarsCounter");
    ComponentRegistry::Register<UnlockScreenTool>("UnlockScreenTool")
            .Method("HandleClick", &UnlockScreenTool::HandleClick);
    ComponentRegistry::Register<UnlockScreenToolFill>("UnlockScreenToolFill");
    ComponentRegistry::Register<ClaimToolPopup>("ClaimToolPopup")
            .Method("Claim", &ClaimToolPopup::Claim)
            .Method("Cancel", &ClaimToolPopup::Cancel);
    ComponentRegistry::Register<UnlockedToolContainer>("UnlockedToolContainer");
    ComponentRegistry::Register<UnlockedToolGrabber>("UnlockedToolGrabber");
    ComponentRegistry::Register<JustUnlockedToolPose>("JustUnlockedToolPose");
    // "HandleClick" is also registered for UnlockScreenTool. Each method name is attached to the
    // registration it is chained on, so the two entries stay separate.
    ComponentRegistry::Register<ExtraStarsButton>("ExtraStarsButton")
            .Method("HandleClick", &ExtraStarsButton::HandleClick);
}

}  // namespace Game::Mobile
