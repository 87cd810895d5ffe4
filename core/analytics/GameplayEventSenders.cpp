/*
 * Turns gameplay moments into named analytics events by building a parameter list and handing it
 * to AppAnalytics::TrackEvent. Callers pass what they know, such as ids, sizes and start times,
 * while the helpers look up the current chapter, customer, character or scene at the moment of
 * sending. Durations are worked out here from the caller's start time, so a caller has to keep
 * that time from the trigger or grab until the release. The senders hold no state, except for the
 * item records, which are filled between a grab and its drop and erased once the drop is sent.
 */
#include "core/analytics/GameplayEventSenders.h"

#include "core/analytics/AppAnalytics.h"
#include "core/analytics/SizeUtils.h"
#include "core/analytics/TimeUtils.h"

#include <cctype>

#include "core/content/Chapter.h"
#include "core/content/Character.h"
#include "core/content/Scenario.h"
#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/Scenes.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/xr/XRSettings.h"

namespace Lumbrix::Analytics {

namespace {
// Supplies the parameter object behind each value sent from this file. Set returns a reference, so
// the callers take its address to get the pointer that the event list needs.
Param* P() { return AppAnalytics::GetParam(); }
std::int64_t Millimeters(float meters) { return SizeUtils::MetersToMillimeters(meters); }
// Used for short spans such as holding a button or an item, while scene and session times use the
// seconds version below. The two units share no marker in the event, so swapping the helpers would
// change a reported value by a factor of 1000.
std::int64_t MillisecondsSince(UtcTime start) { return TimeUtils::MillisecondsSinceTimeUtc(start); }
std::int64_t SecondsSince(UtcTime start) { return TimeUtils::SecondsSinceTimeUtc(start); }
}  // namespace

// Falls back to "none" both when there is no manager and when the manager has no current chapter,
// so senders can call it in any scene.
std::string ChapterAnalyticsHelper::ChapterId() {
    const auto* manager = Game::GlobalManager::Instance();
    const auto chapter = manager ? manager->CurrentChapter() : nullptr;
    return chapter ? chapter->AnalyticsId() : UnknownChapterIdParamValue;
}
// The member call binds tighter than the address operator, so this yields the address of the
// parameter that Set returns, not of a temporary.
Param* ChapterAnalyticsHelper::GetChapterIdParam() { return &P()->Set(ChapterIdParamName, ChapterId()); }
// The customer is the character of the current scenario. No manager, no scenario and a scenario
// without a character all give "none".
std::string ChapterAnalyticsHelper::GetCurrentCustomerId() {
    const auto* manager = Game::GlobalManager::Instance();
    const auto scenario = manager ? manager->CurrentScenario() : nullptr;
    if (!scenario || !scenario->ScenarioCharacter()) return UnknownCustomerIdValue;
    return scenario->ScenarioCharacter()->CharacterName();
}
Param* ChapterAnalyticsHelper::GetCurrentCustomerIdParam() {
    return &P()->Set(CustomerIdParamName, GetCurrentCustomerId());
}
// For a character the caller already has, which need not be the one in the current scenario.
Param* ChapterAnalyticsHelper::GetCustomerIdParam(const Game::Character& character) {
    return &P()->Set(CustomerIdParamName, character.characterName);
}
// In creative mode the fixed text "creative" replaces the scenario's own id, so all creative
// sessions start under one id.
Param* ChapterAnalyticsHelper::GetChapterScenarioID(const Game::Scenario& scenario) {
    return &P()->Set(ScenarioIdParamName,
                     Game::GameManager::IsCreativeMode() ? std::string("creative") : scenario.ID());
}
// Creative mode is tested first and gives false whatever the scenario says about itself.
Param* ChapterAnalyticsHelper::GetChapterIsSandbox(const Game::Scenario& scenario) {
    return &P()->Set(IsSandboxScenarioParamName, !Game::GameManager::IsCreativeMode() && scenario.IsSandboxScenario());
}

std::string AppStartAnalyticsHelper::Platform() { return "unknown"; }
// Two cases end as "unknown": the runtime throws while being asked for the device, or it answers
// with an empty name.
std::string AppStartAnalyticsHelper::HeadsetModel() {
    std::string name;
    try {
        name = engine::XRSettings::LoadedDeviceName();
    } catch (const std::exception&) {
        name.clear();  // no XR runtime: the phone edition
    }
    return name.empty() ? "unknown" : name;
}
// Gives the same text as the model, so the app-start event carries one value under two parameter
// names.
std::string AppStartAnalyticsHelper::HeadsetName() { return HeadsetModel(); }

void AppStartAnalytics::TrackAppStartEvent() {
    AppAnalytics::TrackEvent("app_start", {&P()->Set("platform", AppStartAnalyticsHelper::Platform()),
                                           &P()->Set("headset", AppStartAnalyticsHelper::HeadsetModel()),
                                           &P()->Set("headset_name", AppStartAnalyticsHelper::HeadsetName())});
}

// The scenario comes from the caller, but chapter and customer are read from the global manager,
// so this has to run while that scenario is still the current one.
void StartGameSessionAnalytics::TrackEvent(const Game::Scenario& scenario) {
    AppAnalytics::TrackEvent("start_game_session", {ChapterAnalyticsHelper::GetChapterIdParam(),
                                                    ChapterAnalyticsHelper::GetChapterScenarioID(scenario),
                                                    ChapterAnalyticsHelper::GetCurrentCustomerIdParam(),
                                                    ChapterAnalyticsHelper::GetChapterIsSandbox(scenario)});
}

// The start time must be that of the same session, since session_time is the whole seconds from it
// until this call. The score is sent unchanged as "result".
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
// The chapter is read at the moment of leaving, so it is "none" if the manager or its chapter has
// already gone. The time in the scene is in seconds.
void GameSceneExitAnalytics::TrackEvent(UtcTime start) {
    AppAnalytics::TrackEvent("game_scene_exit", {ChapterAnalyticsHelper::GetChapterIdParam(),
                                                 &P()->Set("time_in_scene", SecondsSince(start))});
}

// Looks for parts of the name and returns at the first hit, so the order of the tests decides
// names that contain several parts. "LeftEar" gives "left_hand", because "Left" is tested before
// "Ear". "Forearm" gives "unknown", as the search is case-sensitive and finds no "Ear" in it.
std::string TattooStencilAnalytics::DefineTattooZoneId(const std::string* colliderName) {
    if (!colliderName) return "unknown";
    // The lambda dereferences the pointer, so it may only be called after the null test above.
    const auto has = [&](const char* part) { return colliderName->find(part) != std::string::npos; };
    if (has("Right")) return "right_hand";
    if (has("Left")) return "left_hand";
    if (has("Head") || has("Nose") || has("Ear")) return "head";
    return "unknown";
}
// The size arrives in metres and is sent in whole millimetres, so 0.05 is reported as 50.
void TattooStencilAnalytics::TrackPrintEvent(const std::string& stencilId, float size) {
    AppAnalytics::TrackEvent("tattoo_stencil_printed",
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("stencil_id", stencilId),
                              &P()->Set("stencil_size", Millimeters(size))});
}
// The collider name may be null, in which case the zone is "unknown" and the event is still sent.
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
// Sent for each drop, whether or not the stencil ended up on the customer; is_applied tells the
// two apart. The time held is in milliseconds.
void TattooStencilAnalytics::TrackDropEvent(const std::string& stencilId, UtcTime grabTime, bool isApplied) {
    AppAnalytics::TrackEvent("tattoo_stencil_drop",
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("stencil_id", stencilId),
                              &P()->Set("time_held", MillisecondsSince(grabTime)), &P()->Set("is_applied", isApplied)});
}

// One map serves all items and is created on the first call. It is returned by reference, so the
// senders below change the shared records in place.
std::map<std::string, GrabbableItemAnalytics::GrabbableItemAnalyticsData>& GrabbableItemAnalytics::ItemsData() {
    static std::map<std::string, GrabbableItemAnalyticsData> data;
    return data;
}
// Sends nothing and only starts a record. Assigning an empty one also clears counts left from an
// earlier grab of the same id that was never dropped.
void GrabbableItemAnalytics::TrackGrabEvent(const std::string& itemId) { ItemsData()[itemId] = {}; }
// Indexing the map creates a zeroed record when there is none, so an activation without a grab is
// counted from 0. The next grab would discard that count.
void GrabbableItemAnalytics::OnToolActivated(const std::string& toolId) { ItemsData()[toolId].ActivationsAmount += 1; }
// Adds the span since this activation to the total, so the caller must pass the start of the
// latest activation, not of the grab. Two activations of 300 ms each give about 600.
void GrabbableItemAnalytics::OnToolDeactivated(const std::string& toolId, UtcTime activationTime) {
    ItemsData()[toolId].TotalActivatedTime += MillisecondsSince(activationTime);
}
// Sends the totals gathered since the grab. An item that was never activated, or has no record at
// all, is reported with 0 activations and 0 ms.
void GrabbableItemAnalytics::TrackDropEvent(const std::string& itemId, UtcTime grabTime) {
    // A copy, so the values sent do not depend on the map entry that is erased below.
    const auto record = ItemsData()[itemId];
    AppAnalytics::TrackEvent(ItemDropEventName,
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set(ItemIdParamName, itemId),
                              &P()->Set(TimeHeldParamName, MillisecondsSince(grabTime)),
                              &P()->Set(ActivateItemCountParamName, record.ActivationsAmount),
                              &P()->Set(TimeActivatedParamName, record.TotalActivatedTime)});
    // Erasing after the send keeps the next hold from inheriting these counts and keeps dropped
    // items from piling up in the map.
    ItemsData().erase(itemId);
}

// The new state is part of the event name, so the event needs no parameter. The three switches
// below work the same way, and true picks the "enable" name in each.
void SwitchLocomotionStateAnalytics::TrackEvent(bool isLocomotion) {
    AppAnalytics::TrackEvent(isLocomotion ? "enable_locomotion" : "disable_locomotion");
}
void SwitchMusicStateAnalytics::TrackEvent(bool isMusicActive) {
    AppAnalytics::TrackEvent(isMusicActive ? "enable_music" : "disable_music");
}
void SwitchSoundsStateAnalytics::TrackEvent(bool isSoundsActive) {
    AppAnalytics::TrackEvent(isSoundsActive ? "enable_sounds" : "disable_sounds");
}
void MRModeSettingsAnalyticsApi::TrackEvent(bool isMRModeActive) {
    AppAnalytics::TrackEvent(isMRModeActive ? "enable_mr_mode" : "disable_mr_mode");
}

// Reads the scene at the moment of the call, so an event sent after a scene change carries the new
// scene's name.
Param* SceneAnalyticsHelper::GetSceneNameParam() { return &P()->Set("scene", Game::Scenes::ActiveSceneName()); }

// Reports a turn the player makes, with the scene it happens in. Choosing the rotation type in the
// settings is the separate event below, which has no scene.
void PlayerRotationAnalytics::TrackPlayerRotationEvent(bool snap) {
    AppAnalytics::TrackEvent("player_rotation", {SceneAnalyticsHelper::GetSceneNameParam(),
                                                 &P()->Set("rotation_type", snap ? "snap" : "smooth")});
}
void PlayerRotationAnalytics::TrackSelectRotationTypeEvent(bool snap) {
    AppAnalytics::TrackEvent("select_rotation_type", {&P()->Set("rotation_type", snap ? "snap" : "smooth")});
}

// A single event covers both a first equip and an exchange, with is_replace telling them apart.
void CharacterPropsAnalyticsApi::TrackEquipPropertyEvent(const std::string& characterId, const std::string& propertyId,
                                                         bool isReplace) {
    AppAnalytics::TrackEvent("equip_property",
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("character_id", characterId),
                              &P()->Set("property_id", propertyId), &P()->Set("is_replace", isReplace)});
}
void CharacterPropsAnalyticsApi::TrackUnequipPropertyEvent(const std::string& characterId,
                                                           const std::string& propertyId) {
    AppAnalytics::TrackEvent("unequip_property",
                             {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("character_id", characterId),
                              &P()->Set("property_id", propertyId)});
}

// Asks the game manager for the character, not the global manager's scenario as the customer id
// does. Without a game manager, as in a unit test, the result is "none".
std::string ChairHeightButtonsAnalyticsApi::CurrentCharacterId() {
    const auto* manager = Game::GameManager::Instance();
    const auto character = manager ? manager->CurrentCharacter() : nullptr;
    return character ? character->characterName : std::string("none");
}
void ChairHeightButtonsAnalyticsApi::TrackTriggerEvent(bool up) {
    AppAnalytics::TrackEvent("trigger_chair_button", {ChapterAnalyticsHelper::GetChapterIdParam(),
                                                      &P()->Set("character_id", CurrentCharacterId()),
                                                      &P()->Set("direction", up ? "up" : "down")});
}
// The character is looked up again at release, so it is the one present then, even if the press
// began with another. The direction must be passed again too, as nothing is kept from the trigger.
void ChairHeightButtonsAnalyticsApi::TrackReleaseEvent(bool up, UtcTime start) {
    AppAnalytics::TrackEvent(
            "release_chair_button",
            {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("character_id", CurrentCharacterId()),
             &P()->Set("direction", up ? "up" : "down"), &P()->Set("time_held", MillisecondsSince(start))});
}

void FinishButtonAnalytics::TrackTriggerEvent() {
    AppAnalytics::TrackEvent("trigger_finish_button", {ChapterAnalyticsHelper::GetChapterIdParam()});
}
// Sent for any release, including one that came too early to count; is_finished carries the
// caller's verdict. The hold time is in milliseconds.
void FinishButtonAnalytics::TrackReleaseEvent(UtcTime start, bool isFinished) {
    AppAnalytics::TrackEvent("release_finish_button",
                             {ChapterAnalyticsHelper::GetChapterIdParam(),
                              &P()->Set("time_held", MillisecondsSince(start)), &P()->Set("is_finished", isFinished)});
}
void MenuButtonAnalytics::TrackTriggerEvent() {
    AppAnalytics::TrackEvent("trigger_menu_button", {ChapterAnalyticsHelper::GetChapterIdParam()});
}
// Has the same shape as the finish button's release, so the two can be compared by event name
// alone.
void MenuButtonAnalytics::TrackReleaseEvent(UtcTime start, bool isFinished) {
    AppAnalytics::TrackEvent("release_menu_button",
                             {ChapterAnalyticsHelper::GetChapterIdParam(),
                              &P()->Set("time_held", MillisecondsSince(start)), &P()->Set("is_finished", isFinished)});
}

// Sends both indexes as they come, so a colour index of -1 from the overload below reaches the
// event unchanged.
void PickCustomerAnalytics::TrackEvent(const Game::Character& character, int colorIndex, int outfitIndex) {
    AppAnalytics::TrackEvent("pick_customer",
                             {&P()->Set("color_index", colorIndex), &P()->Set("outfit_index", outfitIndex),
                              ChapterAnalyticsHelper::GetCustomerIdParam(character)});
}

// Turns a look into the two indexes and passes them to the overload above, which does the sending.
void PickCustomerAnalytics::TrackEvent(const Game::Character& character, const Game::CharacterLookData& startingLook) {
    const auto& palette = character.CreativeCharMenuSkinTones();
    int colorIndex = -1;
    // Stops at the first equal tone, so a tone listed twice gets its lower index. In a palette of
    // three, a look with the last tone gives 2, and a tone that is not listed leaves -1.
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == startingLook.SkinColor) {
            colorIndex = static_cast<int>(i);
            break;
        }
    // Works in two steps: the look's body material is first resolved through the character, and
    // the result is then turned into its index.
    const int outfitIndex = character.GetBodyMaterialIndex(character.GetBodyMaterial(startingLook.BodyMaterial));
    TrackEvent(character, colorIndex, outfitIndex);
}

void TakeClientPictureAnalytics::TrackEvent() {
    AppAnalytics::TrackEvent("take_picture", {ChapterAnalyticsHelper::GetChapterIdParam()});
}

void TattooStencilPrinterAnalytics::TrackChangePrintSizeEvent(float startSize, float finishSize, UtcTime start) {
    AppAnalytics::TrackEvent("change_print_size", {ChapterAnalyticsHelper::GetChapterIdParam(),
                                                   &P()->Set("start_stencil_size", Millimeters(startSize)),
                                                   &P()->Set("finish_stencil_size", Millimeters(finishSize)),
                                                   &P()->Set("duration", MillisecondsSince(start))});
}

Param* GrabPointsAnalyticsApi::GetGrabPointIdParam(const std::string& id) {
    return &P()->Set(GrabPointIdParamName, id);
}
void GrabPointsAnalyticsApi::TrackGrabEvent(const std::string& id) {
    AppAnalytics::TrackEvent("grab_grab_point", {GetGrabPointIdParam(id)});
}
// Carries the same id parameter as the grab, so both events of one hold can be matched. The hold
// time is in milliseconds.
void GrabPointsAnalyticsApi::TrackReleaseEvent(const std::string& id, UtcTime grabTime) {
    AppAnalytics::TrackEvent("release_grab_point",
                             {GetGrabPointIdParam(id), &P()->Set("time_held", MillisecondsSince(grabTime))});
}
// Writes to the engine's error log and sends no event. The context follows the message in
// brackets, as in "message (context)".
void GrabPointsAnalyticsApi::LogError(const std::string& message, const std::string& context) {
    engine::Log::Error(message + " (" + context + ")");
}

void MainMenuStartsAnalytics::TrackEvent() { AppAnalytics::TrackEvent("menu_scene_start"); }
// Uses whole seconds, the same unit and parameter name as the exit event of the game scene.
void MainMenuExitAnalytics::TrackEvent(UtcTime start) {
    AppAnalytics::TrackEvent("menu_scene_exit", {&P()->Set("time_in_scene", SecondsSince(start))});
}

// The chapter id appears twice under the same name: first the chapter that is current, then the
// one being selected. Their order is what distinguishes them, so it must stay as it is.
void SelectChapterAnalytics::TrackEvent(const std::string& state, const std::string& chapterId) {
    std::string lower = state;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII text. "Unlocked" becomes "unlocked".
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    AppAnalytics::TrackEvent("select_chapter", {ChapterAnalyticsHelper::GetChapterIdParam(), &P()->Set("state", lower),
                                                &P()->Set(ChapterAnalyticsHelper::ChapterIdParamName, chapterId)});
}

void ChangeHandColorAnalytics::TrackEvent(int index) {
    AppAnalytics::TrackEvent("select_hand_color", {&P()->Set("color_index", index)});
}

void ShowSettingsMenuAnalytics::TrackEvent() { AppAnalytics::TrackEvent("show_settings"); }
// A snapshot of the settings as the menu closes, passed in whole by the caller; nothing is
// compared with the state at opening.
void HideSettingsMenuAnalytics::TrackEvent(bool music, bool sounds, bool locomotion, bool snap, int handColorIndex,
                                           const std::string& uiPointerSide) {
    AppAnalytics::TrackEvent(
            "hide_settings",
            {&P()->Set("music_state", music), &P()->Set("sounds_state", sounds), &P()->Set("locom_state", locomotion),
             &P()->Set("rotation_type", snap ? "snap" : "smooth"), &P()->Set("hand_color_index", handColorIndex),
             &P()->Set("ui_pointer_side", uiPointerSide)});
}
// Sends the remaining settings under an event name of its own, so the caller has to make both
// calls to report the full state.
void HideSettingsMenuAnalytics::TrackOtherStatesEvent(const std::string& language, bool mrModeActive) {
    AppAnalytics::TrackEvent("hide_settings_1",
                             {&P()->Set("language", language), &P()->Set("mr_mode_active", mrModeActive)});
}

void SelectLanguageAnalyticsApi::TrackEvent(const std::string& languageCode) {
    AppAnalytics::TrackEvent("select_language", {&P()->Set("language", languageCode)});
}
void SelectUiPointerSideAnalytics::TrackEvent(const std::string& side) {
    AppAnalytics::TrackEvent("select_ui_pointer_side", {&P()->Set("side", side)});
}
// The initial flag lets one event name serve both the first environment set and a later change.
void SwitchEnvironmentAnalyticsApi::TrackSetEnvironmentEvent(const std::string& envId, bool initial) {
    AppAnalytics::TrackEvent("select_environment", {&P()->Set("env_id", envId), &P()->Set("initial", initial),
                                                    ChapterAnalyticsHelper::GetChapterIdParam()});
}

void RateUsAnalytics::RateClick() { AppAnalytics::TrackEvent("rate_us_click"); }
void RateUsAnalytics::RateHover() { AppAnalytics::TrackEvent("rate_us_hover"); }
void RateUsAnalytics::RateShow() { AppAnalytics::TrackEvent("rate_us_show"); }

}  // namespace Lumbrix::Analytics
