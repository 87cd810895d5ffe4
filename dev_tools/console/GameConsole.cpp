/*
 * Supplies the game's console commands as a table of name, handler and help text, and can place a
 * ready console in the running game. A handler reads its arguments with the overlay's readers,
 * finds the chapter or setting concerned, changes the loaders' shared in-memory data and then
 * saves the part it touched. Handlers return nothing: results and errors go to the console log,
 * and a handler that cannot go on logs or relies on the reader's message, then leaves the data as
 * it was.
 */
#include "dev_tools/console/GameConsole.h"

#include <memory>
#include <stdexcept>

#include "core/analytics/AchievementsHub.h"
#include "core/content/Chapters.h"
#include "core/io/Loaders.h"
#include "core/session/CreativeModeManager.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"

namespace Game {
namespace {

using Quendal::Zorvik::Core::CommandRegistration;
using Quendal::Zorvik::Core::ConsoleController;
using Runtime = Quendal::Zorvik::Runtime::Console;
using Args = std::vector<std::string>;
using Loaders = IO::Loaders;

// Exclusive upper bound, so valid ids run from 0 to 22. It has to keep step with the Achievement
// values, because the cast in UnlockAchievement checks nothing.
constexpr int kAchievementCount = 23;

// Prefers the running manager's chapters and otherwise loads the resource, so the star commands
// also work where no manager exists. The result can be null, which ChapterById handles.
std::shared_ptr<Chapters> GameChapters() {
    if (GlobalManager* manager = GlobalManager::Instance()) return manager->GetChapters();
    return engine::Resources::Load<Chapters>(Chapters::ResourceName);
}

/// The chapter of an id from 1 to 4, when the game has it.
std::shared_ptr<Chapter> ChapterById(int id) {
    // The range is tested before the cast, so no number without a matching chapter id becomes a
    // ChapterId.
    if (id < 1 || id > 4) return nullptr;
    const auto chapters = GameChapters();
    return chapters ? chapters->GetChapter(static_cast<ChapterId>(id)) : nullptr;
}

/// The chapter's user record; null, with the console error, when there is no chapter or it has no record.
Loaders::UserData::UserChapterData* UserRecordOrError(const std::shared_ptr<Chapter>& chapter, int chapterId) {
    if (!chapter) {
        ConsoleController::LogError("No chapter with id: " + std::to_string(chapterId));
        return nullptr;
    }
    // A missing record is signalled by an exception; turning it into a log line and null keeps it
    // from leaving the command handler.
    try {
        // Points at the chapter's record itself, not a copy, so SetStars can change it through
        // this pointer. The caller does not own it.
        return &chapter->GetChapterUserData();
    } catch (const std::out_of_range&) {
        ConsoleController::LogError("FAILED...");
        return nullptr;
    }
}

// The member pointer picks the setting, so music and sfx share one path for parsing, storing and
// saving.
void SetSound(const Args& args, bool Loaders::Settings::*field) {
    bool isOn = false;
    // The reader has already logged a missing or wrong word; returning here leaves the setting and
    // its file untouched.
    if (!Runtime::OnOffTrigger(args, isOn, 0, false)) return;
    (*Loaders::settings).*field = isOn;
    Loaders::SaveSettings();
}

void SetStars(const Args& args) {
    int stars = 0;
    // Stops before any chapter is looked up, so a bad count changes nothing.
    if (!Runtime::GetValueFromParam(args, stars, 0, false)) return;
    if (stars < 0) {
        // Stars are stored unsigned: a negative count would wrap to billions.
        ConsoleController::LogError("stars should be 0 or more");
        return;
    }
    std::shared_ptr<Chapter> chapter;
    int chapterId = 0;
    // Read as optional, so leaving the chapter out is no error; "setstars 5" simply goes on to the
    // other branch.
    if (Runtime::GetValueFromParam(args, chapterId, 1, true)) {
        chapter = ChapterById(chapterId);
    } else {
        GlobalManager* manager = GlobalManager::Instance();
        chapter = manager ? manager->CurrentChapter() : nullptr;
        // Used when there is no manager or no chapter is being played, for example in the tests.
        if (!chapter) chapter = ChapterById(static_cast<int>(ChapterId::Barbershop));
    }
    auto* record = UserRecordOrError(chapter, chapterId);
    if (!record) return;
    record->SetCollectedStars(stars);
    Loaders::SaveUser();
    // The chapter cannot be null here, since UserRecordOrError returns a record only for an
    // existing one.
    ConsoleController::Log("Set stars to " + std::to_string(stars) + " for chapter " + chapter->Name());
}

void GetStars(const Args& args) {
    int chapterId = 0;
    // Without a readable id the command shows the sum over the chapters instead of stopping.
    if (!Runtime::GetValueFromParam(args, chapterId, 0, false)) {
        ConsoleController::Log("Stars total: " + std::to_string(Chapters::TotalCollectedStars()));
        return;
    }
    const std::shared_ptr<Chapter> chapter = ChapterById(chapterId);
    auto* record = UserRecordOrError(chapter, chapterId);
    if (!record) return;
    ConsoleController::Log("Chapter: " + chapter->Name() + " Stars " + std::to_string(record->CollectedStars()));
}

void PickCharacter(const Args& args) {
    int index = 0;
    if (!Runtime::GetValueFromParam(args, index, 0, false)) return;
    GlobalManager* manager = GlobalManager::Instance();
    const std::shared_ptr<Chapter> chapter = manager ? manager->CurrentChapter() : nullptr;
    // Stays null when there is no manager, no current chapter or no character set, so the test
    // below answers all three with the same index error. The local chapter pointer keeps the
    // list's owner alive meanwhile.
    const auto* characters = chapter && chapter->Characters() ? &chapter->Characters()->AllCharacters() : nullptr;
    // The order matters: the list and both bounds are checked before the element is read, and the
    // last test rejects an empty slot.
    if (!characters || index < 0 || index >= static_cast<int>(characters->size()) || !(*characters)[index]) {
        ConsoleController::LogError("Cant find char with index " + std::to_string(index));
        return;
    }
    // Checked after the index, so a bad index is reported whether or not creative mode is running.
    CreativeModeManager* creative = CreativeModeManager::Instance();
    if (!creative) {
        ConsoleController::LogError("Creative Mode is not running");
        return;
    }
    const auto& character = (*characters)[index];
    ConsoleController::Log("Character " + character->Name() + " picked");
    creative->PickCharacter(character, chapter->GetRandomCharacterLookData(*character));
}

void UnlockAchievement(const Args& args) {
    int id = 0;
    if (!Runtime::GetValueFromParam(args, id, 0, false)) return;
    // Checked before the cast: 22 passes, 23 and -1 are refused with a message.
    if (id < 0 || id >= kAchievementCount) {
        ConsoleController::LogError("Achievement id: " + std::to_string(id) + " does not exist. Out of bounds.");
        return;
    }
    AchievementsHub::UnlockAchievement(static_cast<Achievement>(id));
}

}  // namespace

Console* Console::Place(std::vector<std::string> startupLines) {
    engine::GameObject* object = engine::GameObject::Create("DeveloperConsole");
    // Without this the console would disappear with the scene it was created in.
    engine::Object::DontDestroyOnLoad(object);
    auto* console = object->AddComponent<Console>();
    // Must be filled before the component's first frame, because that is when the lines are run.
    console->startupCommands = std::move(startupLines);
    console->Enable();
    return console;
}

std::vector<CommandRegistration> Console::RegistrableCommands() {
    return {
            {"version", [](const Args&) { ConsoleController::Log("version: " + engine::Application::Version()); },
             "Outputs game version"},
            {"quit",
             [](const Args&) {
                 // With no engine running there is nothing to stop, and the command does nothing.
                 if (engine::Engine* running = engine::Engine::Current()) running->Quit();
             },
             "Quit Game"},
            {"test", [](const Args&) {}, "Test Game"},
            {"save",
             [](const Args&) {
                 ConsoleController::Log("Game saved");
                 Loaders::Save();
             },
             "Save Game"},
            {"load",
             [](const Args&) {
                 ConsoleController::Log("Game loaded");
                 // Replaces the data in memory with what was last saved, so unsaved changes are
                 // lost.
                 Loaders::Load();
             },
             "Load Game"},
            {"music", [](const Args& args) { SetSound(args, &Loaders::Settings::musicOn); }, "music on/off"},
            {"sfx", [](const Args& args) { SetSound(args, &Loaders::Settings::sfxOn); }, "sfx on/off"},
            {"clearprog",
             [](const Args&) {
                 Loaders::progress->chapter1.completedScenarios = {};
                 Loaders::SaveProgression();
             },
             "Clear Progression"},
            {"setstars", SetStars, "add stars stars:[0-xx] chapterId:[1-3]"},
            {"getstars", GetStars, "get stars opt param chapterId[1-3]"},
            {"pickchar", PickCharacter, "pick character [0-charsize]"},
            {"unlockachievement", UnlockAchievement, "Unlocks Achievement [achievementid]"},
            {"clearsteamachievements", [](const Args&) { ConsoleController::Log("Enable DEBUG_MODE to do so!"); },
             "ClearsAllAchievements"},
            {"flame",
             [](const Args&) {
                 // Changes the flag in memory first; the save after it makes the unlock last
                 // beyond this session.
                 Loaders::metadata->perm.SetEnabled("unlockable.flamethrower", true);
                 Loaders::SaveMetadata();
             },
             "unlock flame"},
    };
}

}  // namespace Game
