#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/ChapterId.h"
#include "core/content/ToolId.h"
#include "engine/content/JsonMapper.h"
#include "engine/events/Event.h"

namespace IO {

/// Every saved piece of game state for the life of the process, one record per save file. Records are saved by
/// the code that changes them, at once; nothing is saved at quit. Main thread only.
class Loaders {
public:
    /// Stars and salon environment per chapter, and the rated flag ("usr").
    struct UserData {
        /// One chapter's stars and environment.
        struct UserChapterData {
            std::uint32_t collectedStars = 0;  ///< stars collected in the chapter
            int envIndex = -1;                 ///< chosen salon environment; -1 = none chosen

            /// collectedStars as a signed int.
            int CollectedStars() const { return static_cast<int>(collectedStars); }
            /// Sets collectedStars from a signed int.
            void SetCollectedStars(int value) { collectedStars = static_cast<std::uint32_t>(value); }
            /// The chosen environment.
            int EnvIndex() const { return envIndex; }
            /// Chooses the environment.
            void SetEnvIndex(int value) { envIndex = value; }
            ENGINE_FIELDS(UserChapterData, collectedStars, envIndex)
        };

        UserChapterData ch1;        ///< Barbershop
        UserChapterData ch2;        ///< TattooSalon
        UserChapterData ch3;        ///< CreativeMode
        UserChapterData ch4Dreads;  ///< DreadCabin
        bool appRated = false;      ///< the player rated the app

        /// Whether the app was rated.
        bool AppRated() const { return appRated; }
        /// Sets the rated flag.
        void SetAppRated(bool value) { appRated = value; }
        /// Sum of the four chapters' stars.
        int TotalCollectedStars() const;
        /// The chapter's record; std::out_of_range naming "chapterId" outside 1 to 4.
        UserChapterData& ResolveChapterData(Game::ChapterId chapterId);

        ENGINE_FIELDS(UserData, ch1, ch2, ch3, ch4Dreads, appRated)
    };

    /// Skin-tone names and their indices.
    struct SkinTones {
        static constexpr const char* Tone1 = "tone1";  ///< lightest
        static constexpr const char* Tone2 = "tone2";
        static constexpr const char* Tone3 = "tone3";
        static constexpr const char* Tone4 = "tone4";
        static constexpr const char* Tone5 = "tone5";
        static constexpr const char* Tone6 = "tone6";
        static constexpr const char* Tone7 = "tone7";        ///< darkest
        static constexpr const char* DefaultTone = "tone2";  ///< tone of a new settings record
        /// Index of a tone ("tone1" 0 … "tone7" 6); any other text counts as "tone2", so 1.
        static int GetIndexByTone(const std::string& tone);
        /// Tone name of an index 0 to 6; nothing for any other index.
        static std::optional<std::string> GetToneByIndex(int index);
    };

    /// Player settings ("set").
    struct Settings {
        bool sfxOn = true;
        bool musicOn = true;
        bool hapticOn = true;
        bool chairControlOn = false;
        bool snapRotate = true;
        bool extraControls = false;
        bool rightHandUiPointer = true;
        std::string skinTone = "tone2";
        std::string language;  ///< empty: the device language

        /// Index of skinTone.
        int HandMaterialID() const { return SkinTones::GetIndexByTone(skinTone); }
        /// Sets skinTone from an index; "tone2" for an index that names no tone.
        void SetHandMaterialID(int value) {
            skinTone = SkinTones::GetToneByIndex(value).value_or(SkinTones::DefaultTone);
        }

        ENGINE_FIELDS(Settings, sfxOn, musicOn, hapticOn, chairControlOn, snapRotate, extraControls, rightHandUiPointer,
                      skinTone, language)
    };

    /// Completed scenarios per chapter and the tools unlocked and claimed ("pro").
    struct Progress {
        /// One chapter's completed scenario ids, in completion order.
        struct Chapter {
            std::vector<std::string> completedScenarios;
            ENGINE_FIELDS(Chapter, completedScenarios)
        };

        Chapter chapter1;
        Chapter chapter2;
        Chapter chapter3;
        Chapter chapter4Dreads;
        std::vector<Game::ToolId> unlockedTools;
        std::vector<Game::ToolId> claimedTools;

        /// Sum of the four chapters' completed counts.
        int CountCompletedScenarios() const;
        /// The chapter's record; std::out_of_range naming "chapterId" outside 1 to 4.
        Chapter& ResolveChapterData(Game::ChapterId chapterId);
        /// Appends the tool unless an IsSame one is listed.
        void AddUnlockedTool(const Game::ToolId& tool);
        /// Appends the tool unless an IsSame one is listed.
        void AddClaimedTool(const Game::ToolId& tool);
        /// True when an IsSame tool is unlocked.
        bool ContainsUnlockedTool(const Game::ToolId& tool) const { return ContainsTool(unlockedTools, tool); }
        /// True when an IsSame tool is claimed.
        bool ContainsClaimedTool(const Game::ToolId& tool) const { return ContainsTool(claimedTools, tool); }
        /// True when the list holds an IsSame tool.
        static bool ContainsTool(const std::vector<Game::ToolId>& list, const Game::ToolId& tool);

        ENGINE_FIELDS(Progress, chapter1, chapter2, chapter3, chapter4Dreads, unlockedTools, claimedTools)
    };

    /// Named flags ("md"): tmp ones that a progress reset clears, perm ones that survive it.
    struct Metadata {
        /// A list of flags that starts from its class's default items.
        struct MetadataItem {
            /// One flag.
            struct Item {
                std::string key;
                bool flag = false;

                Item() = default;
                /// A flag with its value.
                Item(std::string itemKey, bool isEnabled) : key(std::move(itemKey)), flag(isEnabled) {}
                /// The key.
                const std::string& Key() const { return key; }
                /// The flag.
                bool IsEnabled() const { return flag; }
                /// Sets the flag.
                void MarkEnabled(bool value) { flag = value; }
                /// "Item: key = True".
                std::string ToString() const;
                ENGINE_FIELDS(Item, key, flag)
            };

            virtual ~MetadataItem() = default;
            /// The class's default items (copies: changing a flag never changes the defaults).
            virtual std::vector<Item> defaultItems() const = 0;
            /// The current list.
            std::vector<Item>& Items() { return items; }
            /// The first item with exactly this key, or null.
            Item* GetItemByKey(const std::string& key);
            /// That item's flag; false without one.
            bool IsItemEnabled(const std::string& key) const;
            /// Sets that item's flag; nothing (and nothing added) without one.
            void SetEnabled(const std::string& key, bool value);
            /// Appends each default item whose key the list lacks, in default order; stored flags keep their value.
            void PopulateWithDefaultValues();
            /// "Metadata:\n" then each item's text and a line break.
            std::string ToString() const;

            std::vector<Item> items;
        };
        /// Flags a progress reset clears.
        struct TmpMetadata : MetadataItem {
            TmpMetadata() { items = defaultItems(); }
            std::vector<Item> defaultItems() const override;
            ENGINE_FIELDS(TmpMetadata, items)
        };
        /// Flags that survive a progress reset.
        struct PermMetadata : MetadataItem {
            PermMetadata() { items = defaultItems(); }
            std::vector<Item> defaultItems() const override;
            ENGINE_FIELDS(PermMetadata, items)
        };

        TmpMetadata tmp;
        PermMetadata perm;

        /// Adds missing default items to tmp, then perm.
        void PopulateWithDefaultValues();
        /// tmp back to its defaults; perm stays.
        void Clear() { tmp = TmpMetadata(); }

        ENGINE_FIELDS(Metadata, tmp, perm)
    };

    /// Tutorial completion flags ("tutorial").
    struct TutorialsState {
        bool activateToolCompleted = false;
        bool useEditModeCameraCompleted = false;
        bool editModeZoomCompleted = false;
        bool editModeJobIsDoneCompleted = false;
        bool gameModeJobIsDoneCompleted = false;
        ENGINE_FIELDS(TutorialsState, activateToolCompleted, useEditModeCameraCompleted, editModeZoomCompleted,
                      editModeJobIsDoneCompleted, gameModeJobIsDoneCompleted)
    };

    /// Interstitial count over all runs ("ads").
    struct AdCounters {
        int interstitialsShown = 0;  ///< interstitials that completed with success
        ENGINE_FIELDS(AdCounters, interstitialsShown)
    };

    // The records. Load() replaces them with new objects, so a holder of an old pointer keeps the old record.
    static inline std::shared_ptr<UserData> userData = std::make_shared<UserData>();
    static inline std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    static inline std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    static inline std::shared_ptr<Metadata> metadata = std::make_shared<Metadata>();
    static inline std::shared_ptr<AdCounters> adCounters = std::make_shared<AdCounters>();
    static inline std::shared_ptr<TutorialsState> tutorials = std::make_shared<TutorialsState>();

    /// Raised after the settings record is saved or replaced by a load.
    static inline engine::Event<> OnSettingsChanged;
    /// Raised after the user record is saved or replaced by a load.
    static inline engine::Event<> OnUserDataChanged;
    /// Raised after the metadata record is saved or replaced by a load.
    static inline engine::Event<> OnMetadataChanged;

    /// Reads every record from disk: user, settings, ad counters, progress, metadata, tutorials, each on its own.
    /// A valid pair (or, failing that, its backup) replaces the record; a rejected pair is kept aside and the
    /// record goes back to its defaults, with a warning; a missing pair keeps the record. Never throws.
    static void Load();
    /// The progress step of Load.
    static void LoadProgress();
    /// The metadata step of Load (adds missing default flags).
    static void LoadMetadata();
    /// The tutorials step of Load.
    static void LoadTutorials();

    /// SaveUser, SaveSettings, SaveMetadata, SaveAdCounters, SaveTutorials; not the progress record.
    static void Save();
    /// Writes the user record, then raises OnUserDataChanged.
    static void SaveUser();
    /// Writes the settings record, then raises OnSettingsChanged.
    static void SaveSettings();
    /// Writes the metadata record, then raises OnMetadataChanged.
    static void SaveMetadata();
    /// Writes the ad counters.
    static void SaveAdCounters();
    /// Writes the tutorial flags.
    static void SaveTutorials();
    /// Writes the progress record.
    static void SaveProgression();

    /// Deletes a file pair (and its backup); the record in memory stays.
    static void DeleteUser();
    static void DeleteSettings();    ///< as DeleteUser
    static void DeleteProgress();    ///< as DeleteUser
    static void DeleteMetadata();    ///< as DeleteUser
    static void DeleteAdCounters();  ///< as DeleteUser
    static void DeleteTutorials();   ///< as DeleteUser
    /// All six, in the order user, settings, progress, metadata, ad counters, tutorials.
    static void DeleteAll();

    /// A new user record, saved.
    static void ResetUserData();
    /// A new progress record, saved.
    static void ResetProgressFile();
    /// Clears the tmp flags and saves.
    static void ResetMetadata();

    /// Test helper: every record back to a new one, as in a fresh process (listeners stay).
    static void ResetInMemoryForTests();
};

}  // namespace IO
