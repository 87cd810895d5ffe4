#include "mobile/ui/PhoneEditComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/paint/PaintSphere.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "mobile/tools/UndoButton.h"
#include "mobile/tools/UndoScreen.h"
#include "mobile/ui/FinishSessionButton.h"
#include "mobile/ui/FinishSessionButtonAnimator.h"
#include "mobile/ui/FinishSessionPopup.h"
#include "mobile/ui/HairAnimator.h"
#include "mobile/ui/InGameStarsCounter.h"
#include "mobile/ui/MobileStandingCharacterAnimator.h"
#include "mobile/ui/NeckAnimator.h"
#include "mobile/ui/SessionProgressView.h"
#include "mobile/ui/SessionProgressViewAnimator.h"

namespace Game::Mobile {

void RegisterPhoneEditComponents(engine::Engine&) {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<FinishSessionButton>("FinishSessionButton")
            .Method("HandleClick", &FinishSessionButton::HandleClick);
    ComponentRegistry::Register<FinishSessionPopup>("FinishSessionPopup")
            .Method("EndSession", &FinishSessionPopup::EndSession);
    ComponentRegistry::Register<FinishSessionButtonAnimator>("FinishSessionButtonAnimator")
            .Method("Play", &FinishSessionButtonAnimator::Play)
            .Method("Stop", &FinishSessionButtonAnimator::Stop);
    ComponentRegistry::Register<SessionProgressView>("SessionProgressView")
            .Method("ResetState", &SessionProgressView::ResetState);
    ComponentRegistry::Register<LevelInfo::SessionProgressViewAnimator>("SessionProgressViewAnimator");
    ComponentRegistry::Register<InGameStarsCounter>("InGameStarsCounter");
    ComponentRegistry::Register<HairAnimator>("HairAnimator").Method("Play", &HairAnimator::Play);
    ComponentRegistry::Register<NeckAnimator>("NeckAnimator");
    ComponentRegistry::Register<MobileStandingCharacterAnimator>("MobileStandingCharacterAnimator");
    ComponentRegistry::Register<UndoSystem::UndoButton>("UndoButton");
    ComponentRegistry::Register<UndoSystem::UndoScreen>("UndoScreen")
            .Method("TryToUndo", &UndoSystem::UndoScreen::TryToUndo);
}

}  // namespace Game::Mobile
