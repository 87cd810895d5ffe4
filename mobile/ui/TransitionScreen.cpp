/*
 * Show activates the cover and restarts one delayed hide, so repeated calls prolong the cover
 * instead of stacking timers.
 */
#include "mobile/ui/TransitionScreen.h"

#include "engine/core/GameObject.h"

namespace Game::Mobile {

void TransitionScreen::Show() {
    // With the default 2.2, a second Show after 1 second hides at 3.2; without the Kill the first
    // timer would hide at 2.2.
    _scheduledHide.Kill();
    GetGameObject()->SetActive(true);
    _scheduledHide = engine::Tween::DelayedCall(autoHideDelay, [this] {
                         GetGameObject()->SetActive(false);
                     }).SetLink(GetGameObject());
}

void TransitionScreen::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

}  // namespace Game::Mobile
