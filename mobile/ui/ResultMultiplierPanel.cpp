/*
 * Runs the bonus offer that follows a result. The slider's tween moves the pointer, each move
 * raises an event, and the panel turns the pointer's progress into a section index that drives the
 * highlight, the button's label and the bonus. HandleGet goes through a rewarded ad to
 * RewardRoutine, HandleNoThanks through an interstitial; both paths end in TriggerStarsTransition
 * and then Continue. CurrentStarsReward has to be set before Show, because it selects the list of
 * sections, and _finished keeps late taps and ad callbacks from ending the same offer twice.
 */
#include "mobile/ui/ResultMultiplierPanel.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "core/utils/MathUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mobile/ads/AdsController.h"
#include "mobile/ads/InterstitialAdsController.h"
#include "mobile/progression/UnlockToolScreen.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/StarsTransitionController.h"
#include "mobile/ui/UiTweens.h"

namespace Game::Mobile {

void MultiplierSectionView::SetHighlighted(bool isHighlighted, float dist, float time, engine::Ease ease) {
    engine::Transform* t = view.Get();
    if (!t) return;
    // The resting position is captured on the first call, before any jump has moved the view;
    // later calls measure from it, so repeated jumps do not add up.
    if (!_initialized) {
        _initialized = true;
        _defaultPose = t->LocalPosition();
    }
    // A jump still running would keep moving the view after the reset below, so it ends first.
    _jumpAction.Kill();
    _highlighted = isHighlighted;
    if (!isHighlighted) {
        t->SetLocalPosition(_defaultPose);
        return;
    }
    engine::Ref<engine::Transform> target(t);
    const engine::Vector3 from = _defaultPose, to = _defaultPose + engine::Vector3::Up() * dist;
    _jumpAction = engine::Tween::Value(0.0f, 1.0f, time,
                                       [target, from, to](float k) {
                                           if (engine::Transform* tt = target.Get())
                                               tt->SetLocalPosition(from + (to - from) * k);
                                       })
                          .SetEase(ease)
                          .SetLink(t->GetGameObject());
}

void MultiplierRange::UpdateText(const SectionReward& reward) const {
    const SectionRewardOperation op = reward.Operation();
    std::string label;
    if (op == SectionRewardOperation::Multiply)
        label = "x" + std::to_string(reward.value);
    else if (op == SectionRewardOperation::Add)
        label = "+" + std::to_string(reward.value);
    else
        throw std::out_of_range("operation");
    if (MultiplierSectionView* v = sectionView.Get())
        if (engine::Text* t = v->Text()) t->SetText(label);
}

float MultiplierSlider::Progress01() const {
    const engine::Transform *p = pointer.Get(), *l = pointerLeftBorder.Get(), *r = pointerRightBorder.Get();
    if (!p || !l || !r) return 0.0f;
    return ::MathUtils::RemapLinear(p->Position().x, l->Position().x, r->Position().x, 0.0f, 1.0f);
}

void MultiplierSlider::SetProgress01(float value) {
    engine::Transform *p = pointer.Get(), *l = pointerLeftBorder.Get(), *r = pointerRightBorder.Get();
    if (!p || !l || !r) return;
    // The threshold is the smallest normal float, so in practice only an exact repeat of the
    // current progress is skipped.
    if (std::fabs(value - Progress01()) < std::numeric_limits<float>::min()) return;
    engine::Vector3 pos = p->Position();
    const float c = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    // With borders at x 100 and 300, a progress of 0.25 puts the pointer at 100 + 0.25 * 200 =
    // 150. The clamp above keeps it between the borders.
    pos.x = l->Position().x + c * (r->Position().x - l->Position().x);
    p->SetPosition(pos);
    _onProgressChanged.Invoke();
}

void MultiplierSlider::PlayFromRandomPos() {
    // Ends an earlier sweep, so that two tweens never pull the pointer in different directions.
    Stop();
    engine::Ref<MultiplierSlider> self(this);
    _playAction = engine::Tween::Value(0.0f, 1.0f, cycleDuration,
                                       [self](float v) {
                                           if (MultiplierSlider* s = self.Get()) s->SetProgress01(v);
                                       })
                          .SetEase(cycleEase)
                          .SetCycles(-1, engine::CycleMode::Yoyo)
                          .SetLink(GetGameObject());
    // Only the start is random: the elapsed time stays within the first sweep, and the endless
    // yoyo cycles go on from there.
    _playAction.SetElapsed(engine::Random::Range(0.0f, cycleDuration));
}

void ResultMultiplierGetButton::SetInteractable(bool interactable) {
    for (engine::Button* b : {button.Get(), tapZoneButton.Get()})
        if (b) b->SetInteractable(interactable);
}

void ResultMultiplierGetButton::SetActive(bool active) {
    for (engine::Button* b : {button.Get(), tapZoneButton.Get()})
        if (b) b->GetGameObject()->SetActive(active);
}

void ResultMultiplierGetButton::AddClickListener(std::function<void()> action) {
    for (engine::Button* b : {button.Get(), tapZoneButton.Get()})
        if (b) b->OnClick().AddListener(action);
}

void ResultMultiplierGetButton::SetText(const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

std::string ResultMultiplierGetButton::Text() const {
    const engine::Text* t = text.Get();
    return t ? t->GetText() : std::string();
}

engine::Tween ResultMultiplierGetButton::AnimateFinalResult() {
    return PulseScale(rewardHolder.Get(), scaleRewardHolderValue, scaleRewardHolderTime, scaleRewardHolderEase,
                      scaleRewardHolderCycles);
}

RewardMultiplierConfig ResultMultiplierPanel::RewardMultiplier() const {
    const auto config = RemoteGameConfig();
    return config ? config->rewardMultiplier : RewardMultiplierConfig{};
}

std::vector<SectionReward> ResultMultiplierPanel::CurrentSectionsRewards() const {
    RewardMultiplierConfig config = RewardMultiplier();
    // Moving the list out is fine here, because config is this function's own copy.
    return CurrentStarsReward >= 1 ? std::move(config.sections) : std::move(config.zeroStarsSections);
}

float ResultMultiplierPanel::ShowNoThanksButtonDelay() const {
    const auto config = RemoteGameConfig();
    return config ? config->ui.resultScreen.showNoThanksButtonDelay : 3.0f;
}

void ResultMultiplierPanel::Bind() {
    // Both OnStarted and Show call this, whichever comes first; a second pass would register every
    // handler twice.
    if (_bound) return;
    _bound = true;
    engine::Ref<ResultMultiplierPanel> self(this);
    if (ResultMultiplierGetButton* get = getButton.Get())
        get->AddClickListener([self] {
            if (ResultMultiplierPanel* p = self.Get()) p->HandleGet();
        });
    if (engine::Button* no = noThanksButton.Get())
        no->OnClick().AddListener([self] {
            if (ResultMultiplierPanel* p = self.Get()) p->HandleNoThanks();
        });
    if (MultiplierSlider* slider = multiplierSlider.Get())
        slider->OnProgressChanged().Subscribe([self] {
            if (ResultMultiplierPanel* p = self.Get()) p->OnProgressChanged();
        });
}

void ResultMultiplierPanel::Show() {
    // Binding comes before ShowRoutine starts the slider, so the panel already listens when the
    // pointer first moves.
    Bind();
    _finished = false;
    UpdateSections();
    SetActive(true);
    StartCoroutine(ShowRoutine());
}

void ResultMultiplierPanel::SetActive(bool active) { GetGameObject()->SetActive(active); }

void ResultMultiplierPanel::UpdateSections() {
    const std::vector<SectionReward> sections = CurrentSectionsRewards();
    // Ranges and rewards are paired by position, and the shorter list sets the end; ranges beyond
    // it keep the label they have.
    for (size_t i = 0; i < resultRanges.size() && i < sections.size(); ++i) resultRanges[i].UpdateText(sections[i]);
}

// Reveals the choices in steps: the slider runs at once, the get button follows after
// showGetButtonDelay, and no thanks after a further delay. With the defaults and no remote
// configuration that is 1 second, then 3 more, so no thanks starts to appear after 4.
engine::Routine ResultMultiplierPanel::ShowRoutine() {
    if (ResultMultiplierGetButton* get = getButton.Get()) {
        get->SetActive(false);
        get->SetInteractable(false);
    }
    if (engine::Button* no = noThanksButton.Get()) {
        // The button is active but scaled to zero, so it stays unseen until the tween at the end
        // scales it up to 1.
        no->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        no->GetGameObject()->SetActive(true);
    }
    if (MultiplierSlider* slider = multiplierSlider.Get()) slider->PlayFromRandomPos();
    co_await engine::Wait::Seconds(showGetButtonDelay);
    if (ResultMultiplierGetButton* get = getButton.Get()) {
        get->SetActive(true);
        get->SetInteractable(true);
    }
    co_await engine::Wait::Seconds(ShowNoThanksButtonDelay());
    if (engine::Button* no = noThanksButton.Get()) {
        _noThanksShow.Kill();
        _noThanksShow = ScaleTween(no->GetTransform(), 0.0f, 1.0f, 0.25f, engine::Ease::OutBack);
    }
}

void ResultMultiplierPanel::OnProgressChanged() {
    const int index = FindCurrentResultRange();
    // The pointer moves far more often than it changes section; without this return each move
    // would restart the jump of the highlighted section.
    if (index == CurrentResultIndex) return;
    // Set before the label is updated, because CalcMultiplierStarsReward reads this index.
    CurrentResultIndex = index;
    UpdateGetButtonText();
    HighlightSection(resultRanges[static_cast<size_t>(index)]);
}

int ResultMultiplierPanel::FindCurrentResultRange() const {
    const float progress = multiplierSlider ? multiplierSlider->Progress01() : 0.0f;
    // The upper bound is inclusive and the first match wins, so the ranges must be in ascending
    // order. With bounds 0.2, 0.5 and 1.0, a progress of 0.5 gives index 1 and 0.6 gives index 2.
    // The last bound has to reach 1, or the end of the sweep throws.
    for (size_t i = 0; i < resultRanges.size(); ++i)
        if (resultRanges[i].maxValue >= progress) return static_cast<int>(i);
    throw std::out_of_range("Progress " + std::to_string(progress) + " is out of range");
}

void ResultMultiplierPanel::HighlightSection(const MultiplierRange& target) {
    // Every section is visited, not just the target, so the previously raised one drops back to
    // its resting position.
    for (const MultiplierRange& range : resultRanges)
        if (MultiplierSectionView* v = range.sectionView.Get())
            v->SetHighlighted(v == target.sectionView.Get(), jumpDist, jumpTime, jumpEase);
}

int ResultMultiplierPanel::CalcMultiplierStarsReward() const {
    const std::vector<SectionReward> sections = CurrentSectionsRewards();
    // The index is -1 until the pointer first reports a section, and it can exceed a reward list
    // shorter than resultRanges; both cases count as no bonus.
    if (CurrentResultIndex < 0 || CurrentResultIndex >= static_cast<int>(sections.size())) return 0;
    const SectionReward& r = sections[static_cast<size_t>(CurrentResultIndex)];
    const int s = CurrentStarsReward;
    switch (r.Operation()) {
        case SectionRewardOperation::Multiply:
            // Only the surplus is returned, since the earned stars are counted already: 4 stars at
            // x3 give 4 * 3 - 4 = 8 extra, 12 in total. With 0 stars a multiplication yields 0.
            return s * r.value - s;
        case SectionRewardOperation::Add:
            return r.value;
    }
    throw std::out_of_range("operation");
}

void ResultMultiplierPanel::UpdateGetButtonText() {
    if (ResultMultiplierGetButton* get = getButton.Get())
        get->SetText("+" + std::to_string(CalcMultiplierStarsReward()));
}

void ResultMultiplierPanel::SetNoThanksButtonActive(bool active) {
    if (engine::Button* no = noThanksButton.Get()) no->GetGameObject()->SetActive(active);
}

// _finished is set by the ad's callback, not by the tap. If no ad can be shown it stays false, the
// slider keeps running, and the player can try again or choose no thanks.
void ResultMultiplierPanel::HandleGet() {
    if (_finished) return;
    HudServices::PlayClick(true);
    engine::Ref<ResultMultiplierPanel> self(this);
    const bool shown = HudServices::ShowRewardedAd(AdsController::BonusTakenId, [self](bool success) {
        ResultMultiplierPanel* p = self.Get();
        // The callback can come after the panel is gone or the offer is settled; then it must not
        // grant or continue anything.
        if (!p || p->_finished) return;
        p->_finished = true;
        if (success) {
            p->StartCoroutine(p->RewardRoutine());
        } else {
            // An ad that did not succeed grants no bonus, but the earned stars still fly and the
            // unlock screen still opens.
            p->TriggerStarsTransition();
            p->Continue();
        }
    });
    if (shown) {
        if (MultiplierSlider* slider = multiplierSlider.Get()) slider->Stop();
        SetNoThanksButtonActive(false);
    } else {
        HudServices::ShowNoAdsToast();
        SetNoThanksButtonActive(true);
    }
}

engine::Routine ResultMultiplierPanel::RewardRoutine() {
    ResultMultiplierGetButton* get = getButton.Get();
    if (get) get->SetInteractable(false);
    SetNoThanksButtonActive(false);
    // The bonus enters the score before the first wait, so the animations below only present a
    // result that is already counted.
    AddCurrentMultiplierResult();
    const float beforeReward = get ? get->delayBeforeReward : 0.5f;
    co_await engine::Wait::Seconds(beforeReward);
    engine::Tween pulse = get ? get->AnimateFinalResult() : engine::Tween();
    // pulse lives in the coroutine's frame, which outlasts the wait, so the pointer stays valid
    // while the condition is polled.
    const engine::Tween* pulseRef = &pulse;
    co_await engine::Wait::Until([pulseRef] { return !pulseRef->IsAlive(); });
    // Looked up again, because the button may have been destroyed during the wait; without it the
    // extra stars are not shown.
    if ((get = getButton.Get())) get->SetActive(false);
    if (CurrentExtraStarsReward != 0 && get) {
        MobileUI* ui = MobileUI::Instance();
        if (StarsTransitionController* transition = ui ? ui->StarsTransition() : nullptr)
            transition->ShowExtraStars(CurrentExtraStarsReward, get->ExtraStarsPointsHolder());
        co_await engine::Wait::Seconds(get->showExtraStarsTime);
    }
    TriggerStarsTransition();
    co_await engine::Wait::Seconds(getButton ? getButton->delayAfterReward : 0.5f);
    Continue();
}

void ResultMultiplierPanel::AddCurrentMultiplierResult() {
    const int bonus = CalcMultiplierStarsReward();
    // Only a positive bonus changes the score; a x1 section gives 4 * 1 - 4 = 0 and adds nothing.
    // The amount is stored either way for the star animation and the unlock screen.
    if (bonus > 0)
        if (GameManager* manager = GameManager::Instance()) manager->GetGameScoreCalculator().AddScore(bonus);
    CurrentExtraStarsReward = bonus;
}

void ResultMultiplierPanel::HandleNoThanks() {
    if (_finished) return;
    // Set before the interstitial is requested, so a second tap or a late rewarded-ad callback
    // stops at its own check.
    _finished = true;
    HudServices::PlayClick(true);
    if (MultiplierSlider* slider = multiplierSlider.Get()) slider->Stop();
    if (ResultMultiplierGetButton* get = getButton.Get()) get->SetInteractable(false);
    SetNoThanksButtonActive(false);
    engine::Ref<ResultMultiplierPanel> self(this);
    auto onComplete = [self] {
        if (ResultMultiplierPanel* p = self.Get()) {
            p->TriggerStarsTransition();
            p->Continue();
        }
    };
    if (InterstitialAdsController* interstitials = InterstitialAdsController::Instance())
        interstitials->OnSkipExtraStarsBonus(onComplete);
    else
        onComplete();
}

void ResultMultiplierPanel::TriggerStarsTransition() {
    _beforeStarsTransitionStart.Invoke();
    if (MobileUI* ui = MobileUI::Instance())
        if (StarsTransitionController* transition = ui->StarsTransition()) transition->MoveToIntermediatePoints();
}

void ResultMultiplierPanel::Continue() {
    MobileUI* ui = MobileUI::Instance();
    if (UnlockToolScreen* unlock = ui ? ui->UnlockScreen() : nullptr)
        unlock->Show(CurrentStarsReward, CurrentExtraStarsReward);
}

}  // namespace Game::Mobile
