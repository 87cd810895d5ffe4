/*
 * Moves the end of a progress bar between three tool slots while a star counter counts along. Show
 * fills the slots and derives the star borders, then ShowProgress builds one sequence from up to
 * two stretches: to the centre slot and, if stars remain, on towards the next. Between them a
 * callback lights the centre tool and opens the claim popup. The numbers of the last run are kept
 * so that ShowExtraStarsTransition can go on from them. Init has to run before Show, or neither
 * the slots nor the callback know the popup.
 */
#include "mobile/progression/UnlockProgressBar.h"

#include <algorithm>
#include <string>

#include "core/session/GameManager.h"
#include "core/session/GameToolsUnlockController.h"
#include "core/session/UnlocksConfig.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "core/shell/ICommonAudioPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "mobile/progression/ClaimToolPopup.h"
#include "mobile/progression/UnlockScreenTool.h"
#include "mobile/ui/UiTweens.h"

namespace Game::Mobile {

// Without a target parent no anchor is made, the counter stays in its own layout and OnLateFrame
// does nothing.
void ProgressBarStarsCounter::OnCreated() {
    engine::Transform* target = targetParent.Get();
    if (!target) return;
    // The counter draws in another layer but keeps its place in the layout through an anchor left behind.
    engine::Transform* t = GetTransform();
    // The anchor must be created while the counter still has its old parent: both the parent and
    // the local position read here change meaning after SetParent below.
    engine::GameObject* anchor = engine::GameObject::Create("ProgressBarStarsCounter-Anchor", t->Parent());
    anchor->GetTransform()->SetLocalPosition(t->LocalPosition());
    _anchor = anchor->GetTransform();
    t->SetParent(target, true);
}

// Follows the anchor late in the frame, after layout or animation may have moved it. Position and
// rotation are copied, scale is not.
void ProgressBarStarsCounter::OnLateFrame() {
    if (engine::Transform* anchor = _anchor.Get())
        GetTransform()->SetPositionAndRotation(anchor->Position(), anchor->Rotation());
}

void ProgressBarStarsCounter::SetStarsAmount(int n) {
    _shown = n;
    if (engine::Text* t = starsAmountText.Get()) t->SetText(std::to_string(n));
}

// Counts arrivals only. The number on display is set separately by the bar's tweens through
// SetStarsAmount, so the two can differ while stars are in flight.
void ProgressBarStarsCounter::AnimateStarReceived() {
    ++_received;
    if (engine::Animator* a = progressStarAnimator.Get()) a->SetTrigger("GetStar");
    if (getStarSfx)
        if (GlobalManager* global = GlobalManager::Instance())
            if (ICommonAudioPlayer* audio = global->CommonAudioPlayer()) audio->PlayCommonSfx(getStarSfx);
}

// Falls back to 2 when there is no remote configuration. Show also uses this amount to place the
// centre when no current tool exists.
int UnlockProgressBar::ExtraStarsAmount() {
    const auto config = RemoteGameConfig();
    return config ? config->extraStarsAmount : 2;
}

// The popup can outlive the bar, so the subscriptions made in Init are handed back here. If Init
// got no popup there is nothing to unsubscribe.
void UnlockProgressBar::OnDestroyed() {
    _moveProgressAction.Kill();
    _moveToStartPointAction.Kill();
    if (ClaimToolPopup* popup = _claimToolPopup.Get()) {
        popup->OnCanceled().Unsubscribe(_canceled);
        popup->OnClaimed().Unsubscribe(_claimed);
    }
}

// The slots are initialised even without a popup, so their buttons are still wired. Call this once
// per bar: a second call overwrites the subscription ids that OnDestroyed needs.
void UnlockProgressBar::Init(ClaimToolPopup* popup) {
    _claimToolPopup = popup;
    for (auto* slot : {prevTool.Get(), currTool.Get(), nextTool.Get()})
        if (slot) slot->Init(popup);
    if (!popup) return;
    // The callbacks hold a Ref and look it up on each call, so one that fires after the bar is
    // gone does nothing. The tween steps below follow the same pattern.
    engine::Ref<UnlockProgressBar> self(this);
    auto update = [self] {
        if (UnlockProgressBar* bar = self.Get()) bar->UpdateToolsClaimState();
    };
    _canceled = popup->OnCanceled().Subscribe(update);
    _claimed = popup->OnClaimed().Subscribe(update);
}

void UnlockProgressBar::Show(int starsBefore, int finalStars, std::shared_ptr<UnlockEntry> prev,
                             std::shared_ptr<UnlockEntry> current, std::shared_ptr<UnlockEntry> next) {
    if (UnlockScreenTool* t = prevTool.Get()) t->Setup(prev, true);
    if (UnlockScreenTool* t = currTool.Get()) t->Setup(current, false);
    if (UnlockScreenTool* t = nextTool.Get()) t->Setup(next, false);
    const int left = prev ? prev->totalStarsToUnlock : 0;
    // With no current tool the centre is put one star beyond what the extra stars can reach. With
    // 2 final stars and 2 extra the centre is 5; the extra run ends at 4, so the unlock callback
    // is not reached.
    const int center = current ? current->totalStarsToUnlock : finalStars + ExtraStarsAmount() + 1;
    const int right = next ? next->totalStarsToUnlock : center + 20;
    ShowProgress(starsBefore, finalStars, left, center, right, startMoveProgressDelay, false);
}

// Reuses the borders of the last run and starts from its final stars, so Show must have run first.
// The slots are not set up again and keep their state.
void UnlockProgressBar::ShowExtraStarsTransition(int finalStarsAmount) {
    ShowProgress(_lastFinalStars, finalStarsAmount, _lastLeftBorder, _lastCenter, _lastRightBorder,
                 startMoveProgressDelayExtraStars, true);
}

void UnlockProgressBar::ShowProgress(int starsBefore, int finalStars, int leftBorder, int center, int rightBorder,
                                     float startDelay, bool doContinue) {
    // Read before the fields are overwritten. When the bar already stood beyond the centre, the
    // continued stretch starts from this number instead of from the centre slot.
    const int previousFinal = _lastFinalStars;
    _lastStarsBefore = starsBefore;
    _lastFinalStars = finalStars;
    _lastLeftBorder = leftBorder;
    _lastCenter = center;
    _lastRightBorder = rightBorder;
    if (ProgressBarStarsCounter* counter = starsCounter.Get()) counter->SetStarsAmount(starsBefore);
    // Both older animations must stop before new ones are built, since each of them writes the
    // same point and would fight the new run.
    _moveProgressAction.Kill();
    _moveToStartPointAction.Kill();
    _moveProgressAction = engine::Sequence::Create();
    _moveProgressAction.SetLink(GetGameObject());
    if (starsBefore < center) {
        _moveProgressAction.Append(MoveToCenter(starsBefore, finalStars, center, startDelay, !doContinue));
        // Short of the centre the run ends here, with no unlock and no second stretch. When
        // finalStars equals center the callback still runs, but the strict comparison further down
        // skips the second stretch.
        if (finalStars < center) return;
        engine::Ref<UnlockProgressBar> self(this);
        _moveProgressAction.AppendCallback([self] {
            UnlockProgressBar* bar = self.Get();
            if (!bar) return;
            if (UnlockScreenTool* curr = bar->currTool.Get()) {
                curr->SetUnlocked(true, true);
                // The popup waits out its own delay without holding up the sequence. With the
                // default values the bar moves on after 0.1 s and the popup opens after 0.5 s.
                if (ClaimToolPopup* popup = bar->_claimToolPopup.Get())
                    popup->Show(curr, bar->delayBeforeShowClaimPopup);
            }
        });
        _moveProgressAction.AppendInterval(delayAfterReadyToClaim);
        // The start delay belongs to whichever stretch comes first. Here the first one has used
        // it, so the second follows straight after the interval.
        startDelay = 0.0f;
    }
    if (center < finalStars)
        _moveProgressAction.Append(
                MoveFromCenter(doContinue ? previousFinal : center, finalStars, center, rightBorder, startDelay));
}

void UnlockProgressBar::SetPointX(float x) {
    if (engine::Transform* p = progressPoint.Get()) {
        engine::Vector3 pos = p->Position();
        pos.x = x;
        p->SetPosition(pos);
    }
}

engine::Tween UnlockProgressBar::MoveToCenter(int starsBefore, int finalStars, int center, float startDelay,
                                              bool showStartMove) {
    // Start and end are fractions of the centre's star count. Going from 3 to 9 stars with the
    // centre at 5, a is 3 / 5 = 0.6, to is capped at 5 and b is 1. A centre of 0 gives 1 for both
    // and avoids the division.
    const float a = center != 0 ? static_cast<float>(starsBefore) / static_cast<float>(center) : 1.0f;
    const int to = std::min(finalStars, center);
    const float b = center != 0 ? static_cast<float>(to) / static_cast<float>(center) : 1.0f;
    const float fromX = prevTool ? prevTool->Pos().x : 0.0f;
    const float toX = currTool ? currTool->Pos().x : fromX;
    engine::Ref<UnlockProgressBar> self(this);
    auto step = [self, a, b, fromX, toX, starsBefore, to](float t) {
        UnlockProgressBar* bar = self.Get();
        if (!bar) return;
        bar->SetPointX(engine::Mathf::Lerp(fromX, toX, engine::Mathf::Clamp01(a + (b - a) * t)));
        if (ProgressBarStarsCounter* counter = bar->starsCounter.Get())
            counter->SetStarsAmount(starsBefore + static_cast<int>(static_cast<float>(to - starsBefore) * t));
    };
    // Places the point and counter at once, because the tween itself does not begin until the
    // delay is over. The slide-in below also reads its target from this position.
    step(0.0f);
    if (startDelay > 0.0f && showStartMove)
        if (engine::Transform* p = progressPoint.Get()) MoveToStartPoint(p->Position().x, startDelay * 0.85f);
    return engine::Tween::Value(0.0f, 1.0f, moveProgressTime, step).SetEase(moveProgressEase).SetDelay(startDelay);
}

// Maps stars between center and right onto the way from the current slot to the next. With 5, 9, 5
// and 10 for the first four arguments, a is 0 and b is 4 / 5 = 0.8. Stars beyond right leave the
// point clamped at the next slot while the counter still runs to finalStars. Nothing is placed at
// once, since this stretch may be queued behind the first.
engine::Tween UnlockProgressBar::MoveFromCenter(int start, int finalStars, int center, int right, float startDelay) {
    const float span = static_cast<float>(right - center);
    const float a = span != 0.0f ? static_cast<float>(start - center) / span : 1.0f;
    const float b = span != 0.0f ? static_cast<float>(finalStars - center) / span : 1.0f;
    const float fromX = currTool ? currTool->Pos().x : 0.0f;
    const float toX = nextTool ? nextTool->Pos().x : fromX;
    engine::Ref<UnlockProgressBar> self(this);
    return engine::Tween::Value(
                   0.0f, 1.0f, moveProgressTime,
                   [self, a, b, fromX, toX, start, finalStars](float t) {
                       UnlockProgressBar* bar = self.Get();
                       if (!bar) return;
                       bar->SetPointX(engine::Mathf::Lerp(fromX, toX, engine::Mathf::Clamp01(a + (b - a) * t)));
                       if (ProgressBarStarsCounter* counter = bar->starsCounter.Get())
                           counter->SetStarsAmount(start +
                                                   static_cast<int>(static_cast<float>(finalStars - start) * t));
                   })
            .SetEase(moveProgressEase)
            .SetDelay(startDelay);
}

void UnlockProgressBar::MoveToStartPoint(float targetX, float time) {
    const engine::Transform* out = outOfScreenPoint.Get();
    // Without an off-screen point there is no slide-in, and the point stays where MoveToCenter has
    // just put it.
    if (!out) return;
    const float fromX = out->Position().x;
    SetPointX(fromX);
    // The delay is taken out of the given time, so the slide still ends on schedule: of 0.85 s,
    // 0.3 s is waiting and 0.55 s is movement. A delay that does not fit is dropped, which keeps
    // the duration from going negative.
    const float d = moveToStartPointDelay < time ? moveToStartPointDelay : 0.0f;
    engine::Ref<UnlockProgressBar> self(this);
    _moveToStartPointAction = engine::Tween::Value(0.0f, 1.0f, time - d,
                                                   [self, fromX, targetX](float t) {
                                                       if (UnlockProgressBar* bar = self.Get())
                                                           bar->SetPointX(engine::Mathf::Lerp(fromX, targetX, t));
                                                   })
                                      .SetEase(moveToStartPointEase)
                                      .SetDelay(d)
                                      .SetLink(GetGameObject());
}

// Runs whenever the popup reports a cancel or a claim. The next slot is left out because the bar
// does not light it.
void UnlockProgressBar::UpdateToolsClaimState() {
    for (UnlockScreenTool* slot : {prevTool.Get(), currTool.Get()}) UpdateToolClaimState(slot);
}

// Lights the slot without comparing stars, so call it only for a slot the bar has reached. Without
// a manager or controller the tool counts as unclaimed and its button is shown.
void UnlockProgressBar::UpdateToolClaimState(UnlockScreenTool* tool) {
    if (!tool || !tool->CurrentUnlockEntry) return;
    GameManager* manager = GameManager::Instance();
    GameToolsUnlockController* unlocks = manager ? manager->UnlockController().Value() : nullptr;
    tool->SetUnlocked(true, false);
    tool->SetClaimButtonAvailable(!(unlocks && unlocks->IsToolClaimed(*tool->CurrentUnlockEntry)));
}

void UnlockProgressBar::SetupEntry(UnlockScreenTool* tool, std::shared_ptr<UnlockEntry> entry, bool unlocked) {
    if (tool) tool->Setup(std::move(entry), unlocked);
}

}  // namespace Game::Mobile
