/*
 * Turns tool events into undo states and taps into undos. Switching the tool on stores the hair
 * through GetHairUndo and locks the button; switching it off works out the button's state again. A
 * tap asks for a rewarded advertisement, and only a rewarded answer reaches PerformUndo. The
 * button's state rests on the store, the tool flag and the request flag together, so code that
 * changes one of them has to refresh the button afterwards.
 */
#include "mobile/tools/UndoScreen.h"

#include "core/customers/SittingCharacter.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/tools/HairUndo.h"
#include "mobile/tools/UndoButton.h"
#include "mobile/ui/HairAnimator.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/PhoneParts.h"

namespace Game::Mobile::UndoSystem {

// Defined here, where HairUndo is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
UndoScreen::UndoScreen() = default;
UndoScreen::~UndoScreen() = default;

SittingCharacter* UndoScreen::GetSittingCharacter() const {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GetSittingCharacter() : nullptr;
}

HairUndo* UndoScreen::GetHairUndo() {
    SittingCharacter* sitting = GetSittingCharacter();
    if (!sitting) return nullptr;
    // The store is reused only for the same customer and while its hair still exists. Otherwise a
    // new one replaces it, and the states held by the old one go with it.
    if (_hairUndo && _undoOwner.Get() == sitting && _hairUndo->Hair()) return _hairUndo.get();
    SculptableHair* hair = sitting->GetSculptableHair();
    if (!hair) return nullptr;
    _undoOwner = engine::Ref<SittingCharacter>(sitting);
    _hairUndo = std::make_unique<HairUndo>(hair);
    return _hairUndo.get();
}

void UndoScreen::OnStarted() {
    // The subscriptions outlive hiding, and so a later grab can show the screen again.
    SetActive(false);
    // A binding made before the start (a screen wired by hand) is kept.
    if (!_bound)
        if (ActiveToolHolder* holder = PhoneParts::ToolHolder())
            if (ActiveToolController* controller = PhoneParts::ToolController())
                Bind(holder->OnGrabTool(), holder->OnReleaseTool(), controller->OnTurnOnTool(),
                     controller->OnTurnOffTool());
    if (UndoButton* b = undoButton.Get())
        if (engine::Button* button = b->Button()) {
            engine::Ref<UndoScreen> self(this);
            _click = button->OnClick().AddListener([self] {
                if (UndoScreen* screen = self.Get()) screen->TryToUndo();
            });
        }
}

void UndoScreen::OnDestroyed() {
    _grab.Reset();
    _release.Reset();
    _turnOn.Reset();
    _turnOff.Reset();
    // The click listener is held by a plain id, not a scoped subscription, so it has to be removed
    // by hand.
    if (UndoButton* b = undoButton.Get())
        if (engine::Button* button = b->Button()) button->OnClick().RemoveListener(_click);
    _hairUndo.reset();
}

void UndoScreen::Bind(engine::Event<>& onGrabTool, engine::Event<>& onReleaseTool, engine::Event<>& onTurnOnTool,
                      engine::Event<>& onTurnOffTool) {
    // Tells OnStarted not to replace these subscriptions with the phone player's.
    _bound = true;
    engine::Ref<UndoScreen> self(this);
    auto call = [self](void (UndoScreen::*handler)()) {
        return [self, handler] {
            if (UndoScreen* screen = self.Get()) (screen->*handler)();
        };
    };
    _grab = onGrabTool.SubscribeScoped(call(&UndoScreen::HandleGrabTool));
    _release = onReleaseTool.SubscribeScoped(call(&UndoScreen::HandleReleaseTool));
    _turnOn = onTurnOnTool.SubscribeScoped(call(&UndoScreen::HandleTurnOnTool));
    _turnOff = onTurnOffTool.SubscribeScoped(call(&UndoScreen::HandleTurnOffTool));
}

void UndoScreen::SetActive(bool active) { GetGameObject()->SetActive(active); }

void UndoScreen::HandleGrabTool() {
    SetActive(true);
    UpdateUndoButtonInteractableState();
}

void UndoScreen::HandleReleaseTool() {
    // Cleared here too, so a release with no switch-off before it does not leave the button locked
    // at the next grab.
    _toolTurnedOn = false;
    SetActive(false);
}

void UndoScreen::HandleTurnOnTool() {
    _toolTurnedOn = true;
    // Has to run before the stroke paints, or the stored state would already contain it.
    if (HairUndo* undo = GetHairUndo()) undo->StoreState();  // the state before the stroke
    if (UndoButton* b = undoButton.Get()) b->SetUndoButtonInteractable(false);
}

void UndoScreen::HandleTurnOffTool() {
    _toolTurnedOn = false;
    UpdateUndoButtonInteractableState();
}

void UndoScreen::UpdateUndoButtonInteractableState() {
    UndoButton* b = undoButton.Get();
    if (!b) return;
    HairUndo* undo = GetHairUndo();
    // Needs a stored state, an idle tool and no advertisement in progress.
    b->SetUndoButtonInteractable(undo && undo->CanUndo() && !_toolTurnedOn && !_undoRequestRunning);
}

void UndoScreen::SetUndoButtonVisible(bool visible) {
    engine::CanvasGroup* holder = undoButtonHolder.Get();
    if (!holder) return;
    // Works through alpha and not the active state, so it does not interfere with showing and
    // hiding on grab and release.
    holder->SetAlpha(visible ? 1.0f : 0.0f);
    holder->SetInteractable(visible);
}

void UndoScreen::TryToUndo() {
    // The advertisement of the first tap is still running: a second tap must not ask for (and pay) another.
    if (_undoRequestRunning) return;
    HudServices::PlayClick(true);
    // Set before the request, so that an answer arriving inside the call can still clear it; set
    // afterwards, it would stay true and block further taps.
    _undoRequestRunning = true;
    engine::Ref<UndoScreen> self(this);
    const bool requested = HudServices::ShowRewardedAd(std::string(UndoPlacement), [self](bool rewarded) {
        UndoScreen* screen = self.Get();
        if (!screen) return;
        // Cleared before either branch, since both end by refreshing the button, which reads this
        // flag.
        screen->_undoRequestRunning = false;
        if (rewarded)
            screen->PerformUndo();
        else
            screen->UpdateUndoButtonInteractableState();
    });
    // A request that was not accepted must release the flag here, or later taps would be ignored.
    if (!requested) {
        _undoRequestRunning = false;
        HudServices::ShowNoAdsToast();
    }
}

void UndoScreen::PerformUndo() {
    if (HairUndo* undo = GetHairUndo()) undo->Undo();
    if (SittingCharacter* sitting = GetSittingCharacter())
        if (auto* animator = sitting->GetComponentInChildren<HairAnimator>()) animator->Play();
    // Comes after the undo, which may have used up the last stored state.
    UpdateUndoButtonInteractableState();
}

}  // namespace Game::Mobile::UndoSystem
