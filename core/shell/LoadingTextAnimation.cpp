/*
 * Cycles the dots from OnFrame while a coroutine waits for the translation and then swaps the base
 * text. Both draw through ShowDots, which also sets the time of the next step.
 */
#include "core/shell/LoadingTextAnimation.h"

#include "core/shell/LocalizeText.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"

namespace Game {

void LoadingTextAnimation::OnStarted() {
    _labelText = GetComponent<engine::Text>();
    if (_labelText) _labelText->SetText("");
    StartCoroutine(StartRoutine());
}

engine::Routine LoadingTextAnimation::StartRoutine() {
    LocalizeText* localize = GetComponent<LocalizeText>();
    if (!localize) co_return;  // content error: the base text stays the default
    co_await engine::Wait::Until([localize] { return localize->Localized(); });
    if (_labelText) _baseText = _labelText->GetText();
    // Redraws with the same dot count, so the translated text appears without waiting for the next
    // step.
    ShowDots(_currentDotAmount);
}

void LoadingTextAnimation::OnFrame() {
    if (_nextUpdateDotsTime < engine::Time::RealtimeSinceStartup()) ShowDots(_currentDotAmount + 1);
}

void LoadingTextAnimation::ShowDots(int amount) {
    // After three dots OnFrame passes 4: 0 is stored, and GetDotsText(4) gives the matching empty
    // text.
    _currentDotAmount = ((amount % 4) + 4) % 4;
    if (_labelText) _labelText->SetText(_baseText + GetDotsText(amount));
    // Counted from now, so a long frame advances one step rather than several.
    _nextUpdateDotsTime = engine::Time::RealtimeSinceStartup() + showDotTime;
}

std::string LoadingTextAnimation::GetDotsText(int amount) {
    switch (amount) {
        case 1:
            return OneDotText;
        case 2:
            return TwoDotsText;
        case 3:
            return ThreeDotsText;
        default:
            return ZeroDotsText;
    }
}

}  // namespace Game
