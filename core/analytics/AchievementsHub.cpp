#include "core/analytics/AchievementsHub.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/routine/Wait.h"

namespace Game {

namespace {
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
    item.achieved = true;
}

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

bool ItemChecklist::Mark(const std::string& id) {
    for (std::size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == id) {
            if (_used[i]) return false;
            _used[i] = true;
            return true;
        }
    return false;
}

bool ItemChecklist::AllUsed() const {
    return std::all_of(_used.begin(), _used.end(), [](bool u) { return u; });
}

void ChairAchievements::StartAchievementProgress() {
    if (_running || !AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_6)) return;
    _running = true;
    _routine = StartCoroutine(Progress());
}

void ChairAchievements::ResetAchievementProgress() {
    reachedMaxHeight = reachedMinHeight = false;
    if (_running) StopCoroutine(_routine);
    _running = false;
}

engine::Routine ChairAchievements::Progress() {
    co_await engine::Wait::Seconds(WindowSeconds);
    _running = false;
    if (reachedMaxHeight && reachedMinHeight) {
        AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_6);
    } else {
        reachedMaxHeight = reachedMinHeight = false;
    }
}

UsageAchievements::UsageAchievements()
    : colorCheck({"White", "LightPink", "Purple", "DarkBlue", "Blue", "DarkRed", "Brown", "Orange", "Teal", "Green",
                  "Yellow", "Grey", "Black"}),
      trimmerCheck({"Opt", "V_15mm", "V_5mm", "V_2mm"}),
      glassesCheck({"Glasses_1", "Glasses_2", "Glasses_3", "Glasses_4", "Glasses_5", "Glasses_6", "Glasses_7",
                    "Glasses_8", "Glasses_9", "Glasses_10", "Glasses_11", "Glasses_12"}) {}

void UsageAchievements::OnNewCustomer() {
    colorCheck.Clear();
    trimmerCheck.Clear();
}

bool UsageAchievements::ShouldSubscribe(std::uint64_t grabbableId) { return _subscribed.insert(grabbableId).second; }

void UsageAchievements::OnSprayTriggered(const std::string& colorId) {
    if (colorCheck.Mark(colorId)) engine::Log::Info("===>>> used: " + colorId);
    if (colorCheck.AllUsed()) AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_19);
}

void UsageAchievements::OnTrimmerTriggered(const std::string& trimmerId) {
    if (trimmerCheck.Mark(trimmerId)) engine::Log::Info("===>>> used: " + trimmerId);
    if (trimmerCheck.AllUsed()) AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_18);
}

void UsageAchievements::OnToolReleased(const std::string& toolName, bool triggered, float now) {
    if (!AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_20)) return;
    if (_toolListStart >= 0 && now - _toolListStart >= 5.0f) {
        _toolList.clear();
        _toolListStart = -1;
    }
    const bool known =
            std::any_of(_toolList.begin(), _toolList.end(), [&](const Released& r) { return r.name == toolName; });
    if (!known) _toolList.push_back({toolName, triggered});
    if (_toolListStart < 0) _toolListStart = now;
    const bool noneTriggered =
            std::none_of(_toolList.begin(), _toolList.end(), [](const Released& r) { return r.triggered; });
    if (_toolList.size() > 4 && noneTriggered) AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_20);
}

void UsageAchievements::OnGlassesAttached(const std::string& propId) {
    glassesCheck.Mark(propId);
    if (glassesCheck.AllUsed()) AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_12);
}

void UsageAchievements::OnBellCompleted(const std::string& glassesPropId) {
    if (glassesPropId == "Glasses_5") AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_16);
}

void UsageAchievements::OnResults(const std::string& left, const std::string& right) {
    if (!left.empty() && left == right) AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_13);
}

void UsageAchievements::CheckForBubbleAchievement() { AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_10); }
void UsageAchievements::CheckForGrowAchievement() { AchievementsHub::AddCountAchievement(Achievement::ACHIEVEMENT_11); }

}  // namespace Game
