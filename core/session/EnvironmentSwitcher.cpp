/*
 * Moves the salon from one environment to another and keeps the chosen index in the current
 * chapter's user data. At start-up a coroutine waits for the global manager, collects the
 * environment objects and restores the stored index. A later switch stores and reports the new
 * index first, then swaps objects, sky and music while the background sphere is shown. The stored
 * index is shared by all of this, and the in-progress flag keeps switches from overlapping.
 */
#include "core/session/EnvironmentSwitcher.h"

#include "core/analytics/GameplayEventSenders.h"
#include "core/content/Chapter.h"
#include "core/io/Loaders.h"
#include "core/session/BackgroundSphere.h"
#include "core/session/EnvironmentObject.h"
#include "core/shell/GlobalManager.h"
#include "engine/io/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/Wait.h"

namespace Game {

namespace {

// Null stands for no manager, no chapter or a chapter without user data; the last case arrives as
// out_of_range and is turned into null here, so callers need one check.
IO::Loaders::UserData::UserChapterData* CurrentChapterData() {
    auto* global = GlobalManager::Instance();
    if (!global || !global->CurrentChapter()) return nullptr;
    try {
        return &global->CurrentChapter()->GetChapterUserData();
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

}  // namespace

// The remainder of a negative number is negative in C++, hence the added count: for -1 and 3 it
// gives (-1 + 3) % 3 = 2. The count must not be 0, so callers check for an empty list first.
int EnvironmentSwitcher::Wrap(int value, int count) { return ((value % count) + count) % count; }

int EnvironmentSwitcher::CurrentEnvIndex() const {
    const auto* data = CurrentChapterData();
    // -1 matches no wrapped index, so without user data every target counts as a change, and the
    // next environment is -1 + 1 = 0.
    return data ? data->EnvIndex() : -1;
}

void EnvironmentSwitcher::SetCurrentEnvIndex(int value) {
    if (environments.empty()) return;
    // A negative index wraps into the list like any other, so the stored index is always a valid one.
    const int reduced = Wrap(value, static_cast<int>(environments.size()));
    if (reduced == CurrentEnvIndex()) return;
    // Raised before the index is stored: listeners get the new index as the argument, while
    // CurrentEnvIndex still gives the old one.
    _onEnvIndexUpdated.Invoke(reduced);
    if (auto* data = CurrentChapterData()) {
        data->SetEnvIndex(reduced);
        IO::Loaders::SaveUser();
    }
}

const EnvironmentDescriptor* EnvironmentSwitcher::CurrentEnv() const {
    if (environments.empty()) return nullptr;
    const int index = CurrentEnvIndex();
    return &environments[index >= 0 && index < static_cast<int>(environments.size()) ? index : 0];
}

bool EnvironmentSwitcher::SwitchToEnvironment(int envIndex) {
    if (environments.empty()) {
        engine::Log::Warning("EnvironmentSwitcher: no environments to switch to", this);
        return false;
    }
    // The target is wrapped before comparing, so with three environments 3 counts as 0 and is
    // refused when 0 is already shown.
    if (_switchInProgress || Wrap(envIndex, static_cast<int>(environments.size())) == CurrentEnvIndex()) return false;
    SetCurrentEnvIndex(envIndex);
    const int stored = Wrap(envIndex, static_cast<int>(environments.size()));
    StartCoroutine(SwitchEnvironmentRoutine(stored));
    Lumbrix::Analytics::SwitchEnvironmentAnalyticsApi::TrackSetEnvironmentEvent(environments[stored].name, false);
    return true;
}

bool EnvironmentSwitcher::SwitchToTheNextEnvironment() { return SwitchToEnvironment(CurrentEnvIndex() + 1); }

void EnvironmentSwitcher::InitSwitchToEnvironment(int envIndex) {
    IO::Loaders::Load();
    // Zero, a negative index and the -1 for missing user data all show the first environment
    // without writing anything.
    if (envIndex <= 0)
        envIndex = 0;
    else
        SetCurrentEnvIndex(envIndex);
    SwitchEnvironmentObjects(environments.empty() ? 0 : Wrap(envIndex, static_cast<int>(environments.size())));
}

void EnvironmentSwitcher::SwitchEnvironmentObjects(int envIndex) {
    // Objects follow envIndex, but the sky and music below follow the stored index, so the index
    // has to be stored before this runs.
    for (auto& object : _objects)
        if (object) object->SetVisible(object->targetEnvironmentIndex == envIndex);
    const EnvironmentDescriptor* current = CurrentEnv();
    if (!current) return;
    if (current->environmentSkybox) engine::RenderSettings::SetSkybox(current->environmentSkybox);
    LoadEnvironmentBackgroundMusic(current->BackgroundMusicClips());
}

IAmbientMusicPlayer* EnvironmentSwitcher::AmbientMusicPlayer() {
    if (!_ambientMusic) _ambientMusic = engine::Object::FindObjectOfType<IAmbientMusicPlayer>(true);
    return _ambientMusic.Get();
}

void EnvironmentSwitcher::LoadEnvironmentBackgroundMusic(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    IAmbientMusicPlayer* player = AmbientMusicPlayer();
    // An unchanged list returns early, so the music is not started afresh.
    if (!player || player->BackgroundMusicClips() == clips) return;
    player->SetBackgroundMusicClips(clips);
    player->AssignNewClip();
}

void EnvironmentSwitcher::FindObjects() {
    _objects.clear();
    // Inactive objects are included because those of the other environments are hidden by
    // SetActive and would otherwise not be found again.
    for (auto* object : engine::Object::FindObjectsOfType<EnvironmentObject>(true)) _objects.emplace_back(object);
}

void EnvironmentSwitcher::OnStarted() {
    if (environments.empty()) {
        engine::Log::Error("EnvironmentSwitcher has no environments; the salon keeps its objects as they are", this);
        return;
    }
    StartCoroutine(StartRoutine());
}

engine::Routine EnvironmentSwitcher::StartRoutine() {
    co_await engine::Wait::Until([] {
        auto* global = GlobalManager::Instance();
        return GlobalManager::IsReady() && global && global->IsXRManagerReady();
    });
    _ambientMusic = engine::Object::FindObjectOfType<IAmbientMusicPlayer>(true);
    FindObjects();
    InitSwitchToEnvironment(CurrentEnvIndex());
}

engine::Routine EnvironmentSwitcher::SwitchEnvironmentRoutine(int envIndex) {
    _switchInProgress = true;
    if (auto* sphere = _backgroundSphere.Value()) sphere->Show();
    // Gives the sphere one second to appear, so the swap happens behind it.
    co_await engine::Wait::Seconds(1.0f);
    if (_objects.empty()) FindObjects();
    SwitchEnvironmentObjects(envIndex);
    if (auto* sphere = _backgroundSphere.Value()) sphere->Hide();
    _switchInProgress = false;
}

}  // namespace Game
