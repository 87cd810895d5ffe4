/*
 * Presents one tool of the unlock bar and passes clicks on it to the shared claim popup. Setup
 * resets the slot for an entry; afterwards SetUnlocked and SetClaimButtonAvailable change its lit
 * state and its button independently of each other. Init comes first, because it stores the popup
 * that Setup hides and HandleClick opens.
 */
#include "mobile/progression/UnlockScreenTool.h"

#include <string>

#include "core/session/UnlocksConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mobile/progression/ClaimToolPopup.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/UiTweens.h"

namespace Game::Mobile {

void UnlockScreenToolFill::SetUnlocked(bool unlocked, bool animate) {
    // The object is activated before the trigger is set, so that the animator is active when it
    // receives "Show".
    GetGameObject()->SetActive(unlocked);
    if (unlocked && animate)
        if (engine::Animator* a = animator.Get()) a->SetTrigger("Show");
}

// Falls back to the slot's own position when no move point is assigned, so the bar has an x to aim
// at either way.
engine::Vector3 UnlockScreenTool::Pos() const {
    const engine::Transform* p = movePoint.Get();
    return p ? p->Position() : GetTransform()->Position();
}

void UnlockScreenTool::Init(ClaimToolPopup* popup) {
    _claimToolPopup = popup;
    // Init may run again with another popup, but the listener is added once; a second one would
    // make a single click call HandleClick twice.
    if (!_bound)
        if (engine::Button* b = claimButton.Get()) {
            _bound = true;
            engine::Ref<UnlockScreenTool> self(this);
            b->OnClick().AddListener([self] {
                if (UnlockScreenTool* t = self.Get()) t->HandleClick();
            });
        }
    if (popup) popup->Hide();
}

void UnlockScreenTool::Setup(std::shared_ptr<UnlockEntry> entry, bool unlocked) {
    if (ClaimToolPopup* popup = _claimToolPopup.Get()) popup->Hide();
    if (!entry) {
        SetActive(false);
        return;
    }
    SetActive(true);
    CurrentUnlockEntry = entry;
    if (engine::RawImage* icon = toolIconImage.Get()) icon->SetTexture(entry->tool ? entry->tool->toolIcon : nullptr);
    // A threshold of zero leaves the star text empty and hides the tool views, though the slot
    // itself stays active.
    const bool positive = entry->totalStarsToUnlock > 0;
    if (engine::Text* t = starsAmount.Get()) t->SetText(positive ? std::to_string(entry->totalStarsToUnlock) : "");
    SetToolVisible(positive);
    // A fresh slot starts without its button, even when it is set up as unlocked. The bar turns it
    // on later through UpdateToolClaimState.
    SetClaimButtonAvailable(false);
    SetUnlocked(unlocked, false);
}

void UnlockScreenTool::SetUnlocked(bool unlocked, bool animate) {
    _unlocked = unlocked;
    if (engine::RawImage* icon = toolIconImage.Get())
        icon->SetColor(unlocked ? engine::Color(1, 1, 1, 1) : grayscaleColor);
    if (UnlockScreenToolFill* fill = filledView.Get()) fill->SetUnlocked(unlocked, animate);
}

void UnlockScreenTool::SetClaimButtonAvailable(bool available) {
    engine::Button* b = claimButton.Get();
    if (!b) return;
    b->GetGameObject()->SetActive(available);
    // Stopped in both directions, so a half-finished scale-in neither runs on a hidden button nor
    // competes with a new one.
    _claimShow.Kill();
    if (!available) return;
    _claimShow = ScaleTween(b->GetTransform(), 0.0f, 1.0f, 0.15f, engine::Ease::OutBack);
}

bool UnlockScreenTool::ClaimButtonAvailable() const {
    const engine::Button* b = claimButton.Get();
    return b && b->GetGameObject()->ActiveSelf();
}

void UnlockScreenTool::ShowClaimedTool() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Claimed");
}

void UnlockScreenTool::SetToolVisible(bool visible) {
    for (const auto& view : toolViews)
        if (engine::GameObject* v = view.Get()) v->SetActive(visible);
}

void UnlockScreenTool::SetActive(bool active) { GetGameObject()->SetActive(active); }

void UnlockScreenTool::HandleClick() {
    HudServices::PlayClick(true);
    // Passes this slot along, so the shared popup knows which tool is meant, and opens it without
    // the delay the bar uses.
    if (ClaimToolPopup* popup = _claimToolPopup.Get()) popup->Show(this, 0.0f);
}

}  // namespace Game::Mobile
