/*
 * Moves the six in-memory records to and from their save files and answers questions about their
 * contents. Loads go through LoadRecord and saves through SaveRecord, which take the record's
 * processor from Packers and log standard exceptions instead of passing them on. A load swaps in a
 * new object, while a save writes the current one. The user, settings and metadata records also
 * raise a change event. Progress is not part of Save, so code that changes it has to call
 * SaveProgression.
 */
#include "core/io/Loaders.h"

#include <algorithm>
#include <exception>

#include "core/io/Packers.h"
#include "engine/io/Log.h"

namespace IO {

namespace {

using Quendal::Zorvik::IO::Serialized::LoadOutcome;

/// One load step. A rejected pair (already kept aside by the packer) leaves the record in memory as it is: on a
/// later load it holds the player's progress, which the next save then writes as a fresh valid pair. Returns
/// whether the record was replaced.
template <class T>
bool LoadRecord(Packers::Processor& processor, std::shared_ptr<T>& record) {
    try {
        // The step reads into its own pointer and touches the record only on success, so a read
        // that throws halfway leaves the old record whole.
        std::unique_ptr<T> loaded;
        switch (processor.TryLoad(loaded)) {
            case LoadOutcome::Loaded:
            case LoadOutcome::LoadedBackup:
                record = std::shared_ptr<T>(std::move(loaded));
                return true;
            case LoadOutcome::Rejected:
                engine::Log::Warning("Save file " + processor.SaveFilePacker()->FileNameWithExtension() +
                                     " had no valid pair; keeping the record in memory");
                return false;
            case LoadOutcome::Missing:
                return false;
        }
    } catch (const std::exception& e) {
        // A save file must never stop the boot.
        engine::Log::Error("Loading " + processor.SaveFilePacker()->FileNameWithExtension() + " failed: " + e.what());
    }
    // Reached after a caught exception. The caller sees the same false as for a missing file and
    // raises no event.
    return false;
}

// The record must not be null, as it is dereferenced here. A failure is logged but not returned,
// so callers cannot tell whether the file was written.
template <class T>
void SaveRecord(Packers::Processor& processor, const std::shared_ptr<T>& record) {
    try {
        processor.Save(*record);  // logs its own failures
    } catch (const std::exception& e) {
        engine::Log::Error("Saving " + processor.SaveFilePacker()->FileNameWithExtension() + " failed: " + e.what());
    }
}

}  // namespace

int Loaders::UserData::TotalCollectedStars() const {
    return ch1.CollectedStars() + ch2.CollectedStars() + ch3.CollectedStars() + ch4Dreads.CollectedStars();
}

// The reference points into this object, so writing through it changes the record. Do not hold it
// across a Load or a reset, which can replace userData and free the object behind it.
Loaders::UserData::UserChapterData& Loaders::UserData::ResolveChapterData(Game::ChapterId chapterId) {
    switch (chapterId) {
        case Game::ChapterId::Barbershop:
            return ch1;
        case Game::ChapterId::TattooSalon:
            return ch2;
        case Game::ChapterId::CreativeMode:
            return ch3;
        case Game::ChapterId::DreadCabin:
            return ch4Dreads;
    }
    // Reached by an id cast from a number that names no chapter, such as 0 or 5.
    throw Game::ChapterIdOutOfRange(chapterId);
}

// The match is exact and case-sensitive: "tone3" gives 2, while "Tone3" is unknown and gives 1.
int Loaders::SkinTones::GetIndexByTone(const std::string& tone) {
    static const std::map<std::string, int> indices{{"tone1", 0}, {"tone2", 1}, {"tone3", 2}, {"tone4", 3},
                                                    {"tone5", 4}, {"tone6", 5}, {"tone7", 6}};
    auto it = indices.find(tone);
    return it != indices.end() ? it->second : 1;
}

// Names count from one and indices from zero, so 6 gives "tone7", while 7 and -1 give nothing.
std::optional<std::string> Loaders::SkinTones::GetToneByIndex(int index) {
    if (index < 0 || index > 6) return std::nullopt;
    return "tone" + std::to_string(index + 1);
}

int Loaders::Progress::CountCompletedScenarios() const {
    return static_cast<int>(chapter1.completedScenarios.size() + chapter2.completedScenarios.size() +
                            chapter3.completedScenarios.size() + chapter4Dreads.completedScenarios.size());
}

// Works like the UserData look-up, with the same limit on how long the reference lasts.
Loaders::Progress::Chapter& Loaders::Progress::ResolveChapterData(Game::ChapterId chapterId) {
    switch (chapterId) {
        case Game::ChapterId::Barbershop:
            return chapter1;
        case Game::ChapterId::TattooSalon:
            return chapter2;
        case Game::ChapterId::CreativeMode:
            return chapter3;
        case Game::ChapterId::DreadCabin:
            return chapter4Dreads;
    }
    throw Game::ChapterIdOutOfRange(chapterId);
}

bool Loaders::Progress::ContainsTool(const std::vector<Game::ToolId>& list, const Game::ToolId& tool) {
    return std::any_of(list.begin(), list.end(), [&](const Game::ToolId& t) { return t.IsSame(tool); });
}

// Changes only the list in memory, and leaves claimedTools alone: unlocking and claiming are
// tracked apart. The change reaches the disk with the next SaveProgression.
void Loaders::Progress::AddUnlockedTool(const Game::ToolId& tool) {
    if (!ContainsTool(unlockedTools, tool)) unlockedTools.push_back(tool);
}

void Loaders::Progress::AddClaimedTool(const Game::ToolId& tool) {
    if (!ContainsTool(claimedTools, tool)) claimedTools.push_back(tool);
}

std::string Loaders::Metadata::MetadataItem::Item::ToString() const {
    return "Item: " + key + " = " + (flag ? "True" : "False");
}

// The pointer leads into the items vector, so appending an item, as PopulateWithDefaultValues
// does, can leave it dangling.
Loaders::Metadata::MetadataItem::Item* Loaders::Metadata::MetadataItem::GetItemByKey(const std::string& key) {
    for (auto& item : items)
        if (item.key == key) return &item;
    return nullptr;
}

// An unknown key and a flag that is off both give false; use GetItemByKey to tell them apart.
bool Loaders::Metadata::MetadataItem::IsItemEnabled(const std::string& key) const {
    for (const auto& item : items)
        if (item.key == key) return item.flag;
    return false;
}

void Loaders::Metadata::MetadataItem::SetEnabled(const std::string& key, bool value) {
    if (auto* item = GetItemByKey(key)) item->flag = value;
}

// Brings a list saved with fewer flags up to date. A tmp list holding only
// "tooltip.chair_rotation" = false keeps that item and gains the three menu flags, making four.
void Loaders::Metadata::MetadataItem::PopulateWithDefaultValues() {
    std::vector<std::string> keys;
    for (const auto& item : items) keys.push_back(item.key);
    for (auto& item : defaultItems())
        if (std::find(keys.begin(), keys.end(), item.key) == keys.end()) items.push_back(std::move(item));
}

std::string Loaders::Metadata::MetadataItem::ToString() const {
    std::string text = "Metadata:\n";
    for (const auto& item : items) text += item.ToString() + "\n";
    return text;
}

// The order here is the order in new save files. Populating only adds, so a key dropped from this
// list stays in files that already hold it, and a changed default does not reach them.
std::vector<Loaders::Metadata::MetadataItem::Item> Loaders::Metadata::TmpMetadata::defaultItems() const {
    return {{"tooltip.chair_rotation", true},
            {"menu.cardunlocked.chapter2", false},
            {"menu.cardunlocked.chapter3", false},
            {"menu.cardunlocked.dreads", false}};
}

std::vector<Loaders::Metadata::MetadataItem::Item> Loaders::Metadata::PermMetadata::defaultItems() const {
    return {{"unlockable.community", false}, {"unlockable.flamethrower", false}};
}

void Loaders::Metadata::PopulateWithDefaultValues() {
    tmp.PopulateWithDefaultValues();
    perm.PopulateWithDefaultValues();
}

// Each event is raised before the next record is read, so a listener to OnUserDataChanged that
// looks at settings or progress still sees them as they were before this load.
void Loaders::Load() {
    if (LoadRecord(Packers::User::SaveGameProcessor(), userData)) OnUserDataChanged.Invoke();
    if (LoadRecord(Packers::Settings::SaveGameProcessor(), settings)) OnSettingsChanged.Invoke();
    LoadRecord(Packers::AdCounters::SaveGameProcessor(), adCounters);
    LoadProgress();
    LoadMetadata();
    LoadTutorials();
}

void Loaders::LoadProgress() { LoadRecord(Packers::Progress::SaveGameProcessor(), progress); }

// The missing flags are added before the event, so listeners find every default key. They reach
// the file only with the next SaveMetadata.
void Loaders::LoadMetadata() {
    if (!LoadRecord(Packers::Metadata::SaveGameProcessor(), metadata)) return;
    metadata->PopulateWithDefaultValues();
    OnMetadataChanged.Invoke();
}

void Loaders::LoadTutorials() { LoadRecord(Packers::Tutorials::SaveGameProcessor(), tutorials); }

void Loaders::Save() {
    SaveUser();
    SaveSettings();
    SaveMetadata();
    SaveAdCounters();
    SaveTutorials();
}

// The event follows the write and is raised even if the write failed, since the record in memory
// may have changed anyway. A listener that calls SaveUser would recurse.
void Loaders::SaveUser() {
    SaveRecord(Packers::User::SaveGameProcessor(), userData);
    OnUserDataChanged.Invoke();
}

void Loaders::SaveSettings() {
    SaveRecord(Packers::Settings::SaveGameProcessor(), settings);
    OnSettingsChanged.Invoke();
}

void Loaders::SaveMetadata() {
    SaveRecord(Packers::Metadata::SaveGameProcessor(), metadata);
    OnMetadataChanged.Invoke();
}

void Loaders::SaveAdCounters() { SaveRecord(Packers::AdCounters::SaveGameProcessor(), adCounters); }

void Loaders::SaveTutorials() { SaveRecord(Packers::Tutorials::SaveGameProcessor(), tutorials); }

void Loaders::SaveProgression() { SaveRecord(Packers::Progress::SaveGameProcessor(), progress); }

// The next save writes the file again from memory, so deleting alone does not erase progress for
// good. ResetUserData replaces both the record and its file.
void Loaders::DeleteUser() { Packers::User::SaveGameProcessor().SaveFilePacker()->Delete(); }
void Loaders::DeleteSettings() { Packers::Settings::SaveGameProcessor().SaveFilePacker()->Delete(); }
void Loaders::DeleteProgress() { Packers::Progress::SaveGameProcessor().SaveFilePacker()->Delete(); }
void Loaders::DeleteMetadata() { Packers::Metadata::SaveGameProcessor().SaveFilePacker()->Delete(); }
void Loaders::DeleteAdCounters() { Packers::AdCounters::SaveGameProcessor().SaveFilePacker()->Delete(); }
void Loaders::DeleteTutorials() { Packers::Tutorials::SaveGameProcessor().SaveFilePacker()->Delete(); }

void Loaders::DeleteAll() {
    DeleteUser();
    DeleteSettings();
    DeleteProgress();
    DeleteMetadata();
    DeleteAdCounters();
    DeleteTutorials();
}

// Puts a new object in place instead of clearing fields, so holders of the old pointer keep the
// old stars.
void Loaders::ResetUserData() {
    userData = std::make_shared<UserData>();
    SaveUser();
}

// Completed scenarios, unlocked tools and claimed tools all go together, and no event tells
// listeners.
void Loaders::ResetProgressFile() {
    progress = std::make_shared<Progress>();
    SaveProgression();
}

// Edits the record in place, unlike the two resets above, because perm has to survive. Pointers to
// the metadata record stay current.
void Loaders::ResetMetadata() {
    metadata->Clear();
    SaveMetadata();
}

// Touches memory only: no file is written and no event raised, so a Load after it shows what the
// disk really holds.
void Loaders::ResetInMemoryForTests() {
    userData = std::make_shared<UserData>();
    settings = std::make_shared<Settings>();
    progress = std::make_shared<Progress>();
    metadata = std::make_shared<Metadata>();
    adCounters = std::make_shared<AdCounters>();
    tutorials = std::make_shared<TutorialsState>();
}

}  // namespace IO
