/*
 * Decides when achievements are won and passes them to a replaceable back end. The checklists, the
 * chair timer, the tool window and the small checks test their own conditions, then call the
 * static hub. The hub looks the item up in the shared list, drops the call when the item is
 * missing or already achieved, and otherwise forwards it, so callers may repeat an unlock. The
 * list has to be mapped first, by the boot routine or the test setup.
 */
#include "core/analytics/AchievementsHub.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/routine/Wait.h"

namespace Game {

namespace {
// The enum value is the list index; an index past the end gives null, which IsAchievable reports
// as not achievable.
const AchievementItem* Item(Achievement a) {
    auto& list = Achievements::AchievementsList();
    const auto index = static_cast<std::size_t>(a);
    return index < list.size() ? &list[index] : nullptr;
}
}  // namespace

std::shared_ptr<AchievementsImpl>& AchievementsHub::Impl() {
    static std::shared_ptr<AchievementsImpl> impl = std::make_shared<AchievementsStubImpl>();
    return impl;
}

bool AchievementsHub::IsAchievable(Achievement a) {
    const auto* item = Item(a);
    return item && !item->achieved;
}

void AchievementsHub::UnlockAchievement(Achievement a) {
    if (!IsAchievable(a)) return;
    auto& item = Achievements::AchievementsList()[static_cast<std::size_t>(a)];
    if (Impl()) Impl()->UnlockAchievement(item);
    // Set after the back-end call, so if that call throws, the item stays achievable and a later
    // unlock tries again.
    item.achieved = true;
}

// Leaves the achieved flag alone, so later counts still pass the IsAchievable test.
void AchievementsHub::AddCountAchievement(Achievement a) {
    if (!IsAchievable(a)) return;
    if (Impl()) Impl()->AddAchievementProgress(Achievements::AchievementsList()[static_cast<std::size_t>(a)], 1);
}

engine::Routine AchievementsHub::AchievementReferences() {
    Achievements::MapAchievements<Achievement>();
    Achievements::IsReady() = true;
    co_await engine::Wait::NextFrame();
    Impl() = std::make_shared<AchievementsStubImpl>();
    co_await Impl()->Init();
}

void AchievementsHub::SetUpForTests(std::shared_ptr<AchievementsImpl> impl) {
    Achievements::MapAchievements<Achievement>();
    Impl() = std::move(impl);
}

// The search stops at the first equal name, so names must be distinct: a second copy would stay
// unmarked and AllUsed could not become true.
bool ItemChecklist::Mark(const std::string& id) {
    for (std::size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == id) {
            if (_used[i]) return false;
            _used[i] = true;
            return true;
        }
    return false;
}

bool ItemChecklist::IsUsed(const std::string& id) const {
    for (std::size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == id) return _used[i];
    return false;
}

bool ItemChecklist::AllUsed() const {
    return std::all_of(_used.begin(), _used.end(), [](bool u) { return u; });
}

void ChairAchievements::StartAchievementProgress() {
    // An open window is not restarted, so the 5 seconds run from the first end reached.
    if (_running || !AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_6)) return;
    _running = true;
    _routine = StartCoroutine(Progress());
}

void ChairAchievements::ResetAchievementProgress() {
    reachedMaxHeight = reachedMinHeight = false;
    if (_running) StopCoroutine(_routine);
    _running = false;
}

// The flags are read once, when the window closes: reaching both ends after 1 second still unlocks
// at 5. A miss clears both flags, so the next window needs both ends again.
engine::Routine ChairAchievements::Progress() {
    co_await engine::Wait::Seconds(WindowSeconds);
    _running = false;
    if (reachedMaxHeight && reachedMinHeight) {
        AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_6);
    } else {
        reachedMaxHeight = reachedMinHeight = false;
    }
}

AchievementChecklist AchievementChecklist::Colors() {
    return AchievementChecklist(Achievement::ACHIEVEMENT_19,
                                {"White", "LightPink", "Purple", "DarkBlue", "Blue", "DarkRed", "Brown", "Orange",
                                 "Teal", "Green", "Yellow", "Grey", "Black"},
                                true);
}

AchievementChecklist AchievementChecklist::Trimmers() {
    return AchievementChecklist(Achievement::ACHIEVEMENT_18, {"Opt", "V_15mm", "V_5mm", "V_2mm"}, true);
}

AchievementChecklist AchievementChecklist::Glasses() {
    return AchievementChecklist(Achievement::ACHIEVEMENT_12,
                                {"Glasses_1", "Glasses_2", "Glasses_3", "Glasses_4", "Glasses_5", "Glasses_6",
                                 "Glasses_7", "Glasses_8", "Glasses_9", "Glasses_10", "Glasses_11", "Glasses_12"},
                                false);
}

bool AchievementChecklist::Use(const std::string& id) {
    const bool marked = _items.Mark(id);
    if (marked && _logUse) engine::Log::Info("===>>> used: " + id);
    // Tested even when nothing new was marked, so using an item of a full list asks again; the hub
    // ignores that once the achievement is won.
    if (_items.AllUsed()) AchievementsHub::UnlockAchievement(_achievement);
    return marked;
}

void ToolReleaseWindow::OnToolReleased(const std::string& toolName, bool triggered, float now) {
    if (!AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_20)) return;
    // The window is fixed to its first release and does not slide. With a start at 1.0, a release
    // at 6.5 gives 5.5 >= 5, empties the list and opens a new window at 6.5. A start of -1 means
    // no window, so `now` must not be negative.
    if (_toolListStart >= 0 && now - _toolListStart >= WindowSeconds) {
        _toolList.clear();
        _toolListStart = -1;
    }
    const bool known =
            std::any_of(_toolList.begin(), _toolList.end(), [&](const Released& r) { return r.name == toolName; });
    if (!known) _toolList.push_back({toolName, triggered});
    if (_toolListStart < 0) _toolListStart = now;
    const bool noneTriggered =
            std::none_of(_toolList.begin(), _toolList.end(), [](const Released& r) { return r.triggered; });
    // One triggered tool in the list blocks the unlock until the list expires.
    if (_toolList.size() > 4 && noneTriggered) AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_20);
}

void CheckMatchingEarrings(const std::string& left, const std::string& right) {
    // Without the empty test, two bare ears would compare equal and unlock.
    if (!left.empty() && left == right) AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_13);
}

void CheckRaveGlasses(const std::string& glassesPropId) {
    if (glassesPropId == "Glasses_5") AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_16);
}

void SprayAchievements::CheckForBubbleAchievement() { AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_10); }
void SprayAchievements::CheckForGrowAchievement() { AchievementsHub::AddCountAchievement(Achievement::ACHIEVEMENT_11); }

}  // namespace Game
