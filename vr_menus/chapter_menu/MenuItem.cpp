/*
 * Drives a chapter entry from start to load. The start routine hooks the pointer events, waits
 * until the game is ready and then lets CheckAvailability settle the state. That state later
 * decides whether hovering reveals the play button and whether a click may load the chapter. Star
 * totals come from the loaded user data on each query, and loadingLevel blocks further clicks once
 * a load has begun.
 */
#include "vr_menus/chapter_menu/MenuItem.h"

#include <cctype>

#include "core/analytics/GameplayEventSenders.h"
#include "core/io/Loaders.h"
#include "core/shell/GlobalManager.h"
#include "engine/audio/AudioSource.h"
#include "vr_menus/widgets/ButtonFeedbacksConfig.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Zib::Corvella {

using Game::GlobalManager;

int MenuItem::StarTotal() { return IO::Loaders::userData->TotalCollectedStars(); }

std::string MenuItem::StateName(State state) {
    // A value without a registered name is reported as "none", the same text as the None state.
    std::string name(engine::EnumNames<State>::Name(state).value_or("none"));
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void MenuItem::OnStarted() { StartCoroutine(Started()); }

engine::Routine MenuItem::Started() {
    _audioSource = GetComponent<engine::AudioSource>();
    _pointerEvents = GetComponent<Voq::PointerEvents>();
    if (engine::GameObject* button = playButton.Get()) button->SetActive(false);
    // The listeners capture this, so their ids are kept and OnDestroyed removes them. They are
    // hooked before the wait below, so pointer events can arrive while the state is still None.
    if (Voq::PointerEvents* pointer = _pointerEvents.Get()) {
        _enter = pointer->OnPointerEnterEvent.AddListener([this](engine::PointerEventData* d) { OnPointerEntered(d); });
        _exit = pointer->OnPointerExitEvent.AddListener([this](engine::PointerEventData* d) { OnPointerExit(d); });
        _click = pointer->OnPointerClickEvent.AddListener([this](engine::PointerEventData* d) { OnPointerClick(d); });
    }
    if (!GlobalManager::IsReady()) co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    CheckAvailability();
}

void MenuItem::OnDestroyed() {
    if (Voq::PointerEvents* pointer = _pointerEvents.Get()) {
        pointer->OnPointerEnterEvent.RemoveListener(_enter);
        pointer->OnPointerExitEvent.RemoveListener(_exit);
        pointer->OnPointerClickEvent.RemoveListener(_click);
    }
}

void MenuItem::CheckAvailability() {
    if (RequiredStars() <= 0)
        LoadState();
    else
        HandleAvailability();
    // The counters are filled only while stars are missing, so the remaining count is always
    // positive here.
    if (unlockPanel && StarTotal() < RequiredStars()) UpdateStarCounters();
}

void MenuItem::LoadState() {
    // An announced chapter stays ComingSoon however many stars the player has, because this test
    // comes first.
    if (comingSoon)
        SetCurrentState(State::ComingSoon);
    else if (StarTotal() < RequiredStars())
        SetCurrentState(State::Locked);
    else
        SetCurrentState(State::Playable);
}

void MenuItem::UpdateStarCounters() {
    engine::GameObject* panel = unlockPanel.Get();
    if (!panel) return;
    const int total = StarTotal();
    const int required = RequiredStars();
    if (engine::Text* text = panel->GetComponentInChildren<engine::Text>(true))
        text->SetText(std::to_string(required - total));
    // The check for zero guards the division. With 4 of 10 stars the text shows 6 and the bar
    // fills to 0.4.
    if (engine::Image* image = panel->GetComponentInChildren<engine::Image>(true); image && required != 0)
        image->SetFillAmount(static_cast<float>(total) / static_cast<float>(required));
}

void MenuItem::OnPointerEntered(engine::PointerEventData* /*data*/) {
    PlayHoverSound();
    if (engine::GameObject* button = playButton.Get(); button && CurrentState() == State::Playable)
        button->SetActive(true);
}

void MenuItem::OnPointerExit(engine::PointerEventData* /*data*/) {
    if (engine::GameObject* button = playButton.Get()) button->SetActive(false);
}

void MenuItem::OnPointerClick(engine::PointerEventData* /*data*/) {
    // The sound must come before TryLoadScene, which may set loadingLevel; in the other order the
    // click that starts the load would be silent.
    if (!loadingLevel) PlaySelectedSound();
    TryLoadScene();
}

void MenuItem::TryLoadScene() {
    GlobalManager* manager = GlobalManager::Instance();
    if (loadingLevel || !manager || manager->IsLoadingGame() || !chapter) return;
    manager->SetCurrentChapter(chapter);
    // Selection and tracking happen before the state check, so clicks on locked entries are
    // reported too, with their state's name.
    Lumbrix::Analytics::SelectChapterAnalytics::TrackEvent(StateName(CurrentState()), chapter->analyticsId);
    if (CurrentState() != State::Playable) return;
    // Set before the load is requested, so a later click stops at the first check of this method.
    // Nothing in this class clears it again.
    loadingLevel = true;
    manager->LoadChapter(chapter);
}

void MenuItem::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    Game::ButtonFeedbacksConfig::Play(_audioSource.Get(), clip);
}

void MenuItem::PlaySelectedSound() { PlayClip(menuItemData ? menuItemData->selectSound : nullptr); }
void MenuItem::PlayHoverSound() { PlayClip(menuItemData ? menuItemData->hoverSound : nullptr); }

}  // namespace Zib::Corvella
