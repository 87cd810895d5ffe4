#include "core/analytics/GameplayEventSenders.h"

#include "core/analytics/AppAnalytics.h"
#include "core/content/Chapter.h"
#include "core/content/Character.h"
#include "core/content/Scenario.h"
#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/Scenes.h"
#include "engine/core/Time.h"
#include "engine/xr/XRSettings.h"

namespace Lumbrix::Analytics {

namespace {
Param* P() { return AppAnalytics::GetParam(); }
UtcTime Now() { return engine::Time::UtcNow(); }
std::int64_t Millimeters(float meters) { return static_cast<std::int64_t>(meters * 1000.0f); }
}  // namespace

std::int64_t MillisecondsSince(UtcTime start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now() - start).count();
}
std::int64_t SecondsSince(UtcTime start) {
    return std::chrono::duration_cast<std::chrono::seconds>(Now() - start).count();
}

std::string ChapterAnalyticsHelper::ChapterId() {
    const auto* manager = Game::GlobalManager::Instance();
    const auto chapter = manager ? manager->CurrentChapter() : nullptr;
    return chapter ? chapter->AnalyticsId() : UnknownChapterIdParamValue;
}
Param* ChapterAnalyticsHelper::GetChapterIdParam() { return &P()->Set(ChapterIdParamName, ChapterId()); }
std::string ChapterAnalyticsHelper::GetCurrentCustomerId() {
    const auto* manager = Game::GlobalManager::Instance();
    const auto scenario = manager ? manager->CurrentScenario() : nullptr;
    if (!scenario || !scenario->ScenarioCharacter()) return UnknownCustomerIdValue;
    return scenario->ScenarioCharacter()->CharacterName();
}
Param* ChapterAnalyticsHelper::GetCurrentCustomerIdParam() {
    return &P()->Set(CustomerIdParamName, GetCurrentCustomerId());
}
Param* ChapterAnalyticsHelper::GetCustomerIdParam(const Game::Character& character) {
    return &P()->Set(CustomerIdParamName, character.characterName);
}
Param* ChapterAnalyticsHelper::GetChapterScenarioID(const Game::Scenario& scenario) {
    return &P()->Set(ScenarioIdParamName,
                     Game::GameManager::IsCreativeMode() ? std::string("creative") : scenario.ID());
}
Param* ChapterAnalyticsHelper::GetChapterIsSandbox(const Game::Scenario& scenario) {
    return &P()->Set(IsSandboxScenarioParamName, !Game::GameManager::IsCreativeMode() && scenario.IsSandboxScenario());
}

std::string AppStartAnalyticsHelper::Platform() { return "unknown"; }
std::string AppStartAnalyticsHelper::HeadsetModel() {
    std::string name;
    try {
        name = engine::XRSettings::LoadedDeviceName();
    } catch (const std::exception&) {
        name.clear();  // no XR runtime: the phone edition
    }
    return name.empty() ? "unknown" : name;
}
std::string AppStartAnalyticsHelper::HeadsetName() { return HeadsetModel(); }

void AppStartAnalytics::TrackAppStartEvent() {
    AppAnalytics::TrackEvent("app_start", {&P()->Set("platform", AppStartAnalyticsHelper::Platform()),
                                           &P()->Set("headset", AppStartAnalyticsHelper::HeadsetModel()),
                                           &P()->Set("headset_name", AppStartAnalyticsHelper::HeadsetName())});
}

void StartGameSessionAnalytics::TrackEvent(const Game::Scenario& scenario) {
    AppAnalytics::TrackEvent("start_game_session", {ChapterAnalyticsHelper::GetChapterIdParam(),
                                                    ChapterAnalyticsHelper::GetChapterScenarioID(scenario),
                                                    ChapterAnalyticsHelper::GetCurrentCustomerIdParam(),
                                                    ChapterAnalyticsHelper::GetChapterIsSandbox(scenario)});
}

void FinishGameSessionAnalytics::TrackEvent(const Game::Scenario& scenario, UtcTime start, int score) {
    AppAnalytics::TrackEvent("finish_game_session",
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("scenario_id", scenario.ID()),
                              &P()->Set("result", score), &P()->Set("session_time", SecondsSince(start)),
                              ChapterAnalyticsHelper::GetCurrentCustomerIdParam(),
                              &P()->Set("is_sandbox", scenario.IsSandboxScenario())});
}

void GameSceneStartsAnalytics::TrackEvent() {
    AppAnalytics::TrackEvent("game_scene_start", {ChapterAnalyticsHelper::GetChapterIdParam()});
}
void GameSceneExitAnalytics::TrackEvent(UtcTime start) {
    AppAnalytics::TrackEvent("game_scene_exit", {ChapterAnalyticsHelper::GetChapterIdParam(),
                                                 &P()->Set("time_in_scene", SecondsSince(start))});
}

std::string TattooStencilAnalytics::DefineTattooZoneId(const std::string* colliderName) {
    if (!colliderName) return "unknown";
    const auto has = [&](const char* part) { return colliderName->find(part) != std::string::npos; };
    if (has("Right")) return "right_hand";
    if (has("Left")) return "left_hand";
    if (has("Head") || has("Nose") || has("Ear")) return "head";
    return "unknown";
}
void TattooStencilAnalytics::TrackPrintEvent(const std::string& stencilId, float size) {
    AppAnalytics::TrackEvent("tattoo_stencil_printed",
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("stencil_id", stencilId),
                              &P()->Set("stencil_size", Millimeters(size))});
}
void TattooStencilAnalytics::TrackApplyEvent(const std::string& stencilId, const std::string* collider) {
    AppAnalytics::TrackEvent(
            "tattoo_stencil_applied",
            {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("stencil_id", stencilId),
             &P()->Set("zone_id", DefineTattooZoneId(collider)), ChapterAnalyticsHelper::GetCurrentCustomerIdParam()});
}
void TattooStencilAnalytics::TrackGrabEvent(const std::string& stencilId) {
    AppAnalytics::TrackEvent("tattoo_stencil_grab",
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("stencil_id", stencilId)});
}
void TattooStencilAnalytics::TrackDropEvent(const std::string& stencilId, UtcTime grabTime, bool isApplied) {
    AppAnalytics::TrackEvent("tattoo_stencil_drop",
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("stencil_id", stencilId),
                              &P()->Set("time_held", MillisecondsSince(grabTime)), &P()->Set("is_applied", isApplied)});
}

std::map<std::string, GrabbableItemAnalytics::GrabbableItemAnalyticsData>& GrabbableItemAnalytics::ItemsData() {
    static std::map<std::string, GrabbableItemAnalyticsData> data;
    return data;
}
void GrabbableItemAnalytics::TrackGrabEvent(const std::string& itemId) { ItemsData()[itemId] = {}; }
void GrabbableItemAnalytics::OnToolActivated(const std::string& toolId) { ItemsData()[toolId].ActivationsAmount += 1; }
void GrabbableItemAnalytics::OnToolDeactivated(const std::string& toolId, UtcTime activationTime) {
    ItemsData()[toolId].TotalActivatedTime += MillisecondsSince(activationTime);
}
void GrabbableItemAnalytics::TrackDropEvent(const std::string& itemId, UtcTime grabTime) {
    const auto record = ItemsData()[itemId];
    AppAnalytics::TrackEvent(ItemDropEventName,
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("item_id", itemId),
                              &P()->Set("time_held", MillisecondsSince(grabTime)),
                              &P()->Set("activations_count", record.ActivationsAmount),
                              &P()->Set("time_activated_ms", record.TotalActivatedTime)});
    ItemsData().erase(itemId);
}

void SwitchSettingsAnalytics::TrackLocomotion(bool on) {
    AppAnalytics::TrackEvent(on ? "enable_locomotion" : "disable_locomotion");
}
void SwitchSettingsAnalytics::TrackMusic(bool on) { AppAnalytics::TrackEvent(on ? "enable_music" : "disable_music"); }
void SwitchSettingsAnalytics::TrackSounds(bool on) {
    AppAnalytics::TrackEvent(on ? "enable_sounds" : "disable_sounds");
}
void SwitchSettingsAnalytics::TrackMRMode(bool on) {
    AppAnalytics::TrackEvent(on ? "enable_mr_mode" : "disable_mr_mode");
}

void PlayerRotationAnalytics::TrackPlayerRotationEvent(bool snap) {
    AppAnalytics::TrackEvent("player_rotation", {&P()->Set("scene", Game::Scenes::ActiveSceneName()),
                                                 &P()->Set("rotation_type", snap ? "snap" : "smooth")});
}
void PlayerRotationAnalytics::TrackSelectRotationTypeEvent(bool snap) {
    AppAnalytics::TrackEvent("select_rotation_type", {&P()->Set("rotation_type", snap ? "snap" : "smooth")});
}

void RateUsAnalytics::RateClick() { AppAnalytics::TrackEvent("rate_us_click"); }
void RateUsAnalytics::RateHover() { AppAnalytics::TrackEvent("rate_us_hover"); }
void RateUsAnalytics::RateShow() { AppAnalytics::TrackEvent("rate_us_show"); }

}  // namespace Lumbrix::Analytics
