/*
 * Checks chapters from two sides: the packaged resource, whose levels and customers must be
 * complete enough to play and score, and small chapters built by hand, whose look-ups, star rules
 * and random draws can be compared with exact values. The tests share process-wide state: the
 * resource cache, the in-memory save records and the random generator. They therefore seed the
 * generator before drawing, reset the records before reading stars, and clear the cache after
 * loading packaged content, so that one test's leftovers do not decide another's result.
 */
#include "core/content/Chapter.h"
#include "core/content/Chapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "core/content/ScenarioSelector.h"
#include "core/customers/CustomerComponents.h"
#include "core/scoring/ScoringComponents.h"
#include "core/session/SessionComponents.h"
#include "core/io/Loaders.h"
#include "core/shell/HairGameConfig.h"
#include "engine/world/WorldComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/paint/PaintComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"

namespace Game {
namespace {

TEST(ChapterTest, ThePackagedChaptersLoadWithEveryLevelJudgeable) {
    engine::CapturingLogSink log;
    // Emptied once the sink is in place, so the chapters are read here and the complaints of their
    // loading land in this log.
    engine::Resources::ClearCache();
    // The customers' templates are scene objects, which need a running engine with the game's components.
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    // Registration has to precede the load: a component type not known by then is reported as
    // unknown, and the log check at the end fails for any such type outside its list.
    engine::RegisterWorldComponents();
    RegisterScoringComponents(engine);
    RegisterSessionComponents(engine);
    RegisterCustomerComponents(engine);
    auto chapters = engine::Resources::Load<Chapters>(Chapters::ResourceName);
    ASSERT_TRUE(chapters);
    auto barbershop = chapters->GetChapter(ChapterId::Barbershop);
    ASSERT_TRUE(barbershop);
    EXPECT_GE(barbershop->scenarios.size(), 6u);
    ASSERT_TRUE(barbershop->characters);
    EXPECT_GE(barbershop->characters->characters.size(), 2u);
    // Ids seen so far. Each id is searched for before it is added, so a level never matches itself
    // and only a second use counts as a duplicate.
    std::vector<std::string> ids;
    for (const auto& scenario : barbershop->scenarios) {
        ASSERT_TRUE(scenario && scenario->scenarioCharacter && scenario->expectedResult) << scenario->Name();
        const auto& target = scenario->expectedResult->TargetResult();
        // A look judges its height, its colour or both: what it asks the player to change.
        EXPECT_TRUE(target.height.CanEvaluate() || target.color.CanEvaluate()) << scenario->id;
        // An assertion rather than an expectation, because the width checks below dereference both
        // textures.
        ASSERT_TRUE(target.height.texture && target.color.texture) << scenario->id;
        EXPECT_GE(target.height.texture->Width(), 512) << scenario->id;
        EXPECT_GE(target.color.texture->Width(), 512) << scenario->id;
        EXPECT_TRUE(scenario->expectedResult->startingLook.CanLoad());
        EXPECT_EQ(scenario->expectedResult->TargetResultType(), TargetResultType::Hairstyle);
        EXPECT_EQ(std::find(ids.begin(), ids.end(), scenario->id), ids.end()) << "duplicate id " << scenario->id;
        ids.push_back(scenario->id);
    }
    // Generated levels draw from these lists, so a customer with an empty one would have nothing
    // to offer for that part of the look.
    for (const auto& character : barbershop->characters->characters) {
        EXPECT_FALSE(character->bodyMaterials.empty());
        EXPECT_FALSE(character->charHair.headHeightTextures.empty());
        EXPECT_FALSE(character->charHair.headColorTextures.empty());
        EXPECT_FALSE(character->charResults.empty());
    }
    // The Barbershop id selects this pair of templates; the other chapters use the tattoo pair,
    // which is not checked here.
    for (const auto& character : barbershop->characters->characters) {
        EXPECT_TRUE(character->sittingCharacter) << character->Name();
        EXPECT_TRUE(character->standingCharacter) << character->Name();
    }
    // The customers' prop slots, spring-bone feeders and head hitters are made of components of the headset
    // framework, the customer work and the phone edition, which this binary does not register: their skipped components and the references to them are
    // the only complaints allowed.
    const std::vector<std::string> slotParts = {"GrabbablesInTriggerImpl",
                                                "PropSnapZone",
                                                "GrabbableSceneEvents",
                                                "CharacterPropSlot",
                                                "GlassesAchievement",
                                                "EarringAchievements",
                                                "Grabbable",
                                                "PropGrabStateChecker",
                                                "Prop",
                                                "Glasses",
                                                "Earring",
                                                "SpringBonesController",
                                                "StandingCharacterSpringBonesController",
                                                "HeadHitterComponent",
                                                "HeadHitReactor",
                                                "RandomAudioPlayer",
                                                "MobileProp",
                                                "MobileCharPropSlot",
                                                "GlassesSlotIndication",
                                                "EarringSlotIndication",
                                                // the dread customer's rig and hair mask (the dread chapter's)
                                                "DreadCharacter",
                                                "DreadSetPreview",
                                                "DreadEvalArea",
                                                "DreadGrowSurface",
                                                "DreadMaskTextureMerger"};
    for (const auto& entry : log.Entries()) {
        if (entry.type != engine::LogType::Warning && entry.type != engine::LogType::Error) continue;
        // A complaint passes in two forms: an unknown component type from the list, wherever it
        // occurs, or a missing listed component, but only under one of the three named object
        // paths. The quotes around the kind make it match whole names, so "Prop" does not also
        // excuse "PropSnapZone".
        const bool slotPart = std::any_of(slotParts.begin(), slotParts.end(), [&](const std::string& kind) {
            return entry.message.find("unknown component type \"" + kind + "\"") != std::string::npos ||
                   ((entry.message.find("/PropSlots/") != std::string::npos ||
                     entry.message.find("/HeadSpringBones\"") != std::string::npos ||
                     entry.message.find("/HeadHitTrigger\"") != std::string::npos) &&
                    entry.message.find("has no component \"" + kind + "\"") != std::string::npos);
        });
        EXPECT_TRUE(slotPart) << entry.message;
    }
    // Drops the cached assets while the local engine still exists, then removes the content loader
    // so that later tests start without it.
    engine::Resources::ClearCache();
    engine::ContentLoader::Uninstall();
}

// Covers the two ways a look-up fails: the chapter list answers null, while a chapter's save
// records and a customer's templates throw an error naming the parameter.
TEST(ChapterTest, LookUpsByABadIdAreArgumentErrors) {
    Chapters chapters;
    chapters.barbershop = std::make_shared<Chapter>();
    chapters.creativeMode = std::make_shared<Chapter>();
    // The first two ids are valid but their chapters are unset; 0 and 9 are no enumerators, which
    // the enum's fixed int type still allows as values.
    for (auto id : {ChapterId::TattooSalon, ChapterId::DreadCabin, ChapterId{0}, ChapterId{9}})
        EXPECT_EQ(chapters.GetChapter(id), nullptr) << "not in the list, or no chapter id";
    EXPECT_EQ(chapters.GetChapter(ChapterId::Barbershop), chapters.barbershop);
    EXPECT_EQ(chapters.GetChapter(ChapterId::CreativeMode), chapters.creativeMode);
    // The two unset chapters are skipped rather than returned as null entries, and the rest keep
    // id order.
    EXPECT_EQ(chapters.AllChapters(), (std::vector{chapters.barbershop, chapters.creativeMode}));

    Chapter bad;
    bad.chapterId = ChapterId{7};
    // True only if the call throws std::out_of_range with the parameter's name in its message. A
    // call that returns normally gives false, and an exception of another type escapes and fails
    // the test.
    auto names = [](auto&& call, const char* parameter) {
        try {
            call();
        } catch (const std::out_of_range& e) {
            return std::string(e.what()).find(parameter) != std::string::npos;
        }
        return false;
    };
    EXPECT_TRUE(names([&] { bad.GetChapterUserData(); }, "chapterId"));
    EXPECT_TRUE(names([&] { bad.GetChapterProgressData(); }, "chapterId"));
    Character character;
    // 0 and 5 are the nearest values on either side of the valid range 1 to 4.
    EXPECT_TRUE(names([&] { character.GetSittingCharacterTemplate(ChapterId{0}); }, "chapterId"));
    EXPECT_TRUE(names([&] { character.GetStandingCharacterTemplate(ChapterId{5}); }, "chapterId"));
    int index = 0;
    // One past the last result type, Dreads = 3. The type is rejected before a list is chosen, so
    // the customer's empty result lists play no part.
    EXPECT_TRUE(names([&] { character.GetRandomCharResultItem(-1, ResultType{4}, index); }, "resultType"));
    // This customer has no templates at all, yet a valid id must not throw: only the id is judged,
    // and the unset reference is returned as it is.
    EXPECT_NO_THROW(character.GetStandingCharacterTemplate(ChapterId::DreadCabin));
}

TEST(ChapterTest, StarsAndUnlocksReadTheSaveRecords) {
    IO::Loaders::ResetInMemoryForTests();
    Chapter chapter;
    // Exactly the number of stars granted below, so the test also pins that reaching the threshold
    // is enough: 5 >= 5 unlocks.
    chapter.requiredStars = 5;
    chapter.unlockIOKey = "menu.cardunlocked.chapter2";
    IO::Loaders::userData->ch2.SetCollectedStars(5);  // another chapter's stars count too
    // The chapter keeps its default id, Barbershop, so its own record stays at 0 although the
    // total is 5.
    EXPECT_EQ(chapter.CollectedStarsInThisChapter(), 0);
    EXPECT_TRUE(chapter.IsUnlocked());
    // Being unlocked and being just unlocked are independent: the stars alone do not raise the
    // metadata flag.
    EXPECT_FALSE(chapter.IsJustUnlocked());
    IO::Loaders::metadata->tmp.SetEnabled("menu.cardunlocked.chapter2", true);
    EXPECT_TRUE(chapter.IsJustUnlocked());
    IO::Loaders::ResetInMemoryForTests();
}

TEST(ChapterTest, RandomPropsHoldAtMostOneGlassesAndOneEarring) {
    // A fixed seed makes the 500 draws below the same on every run, so the check that a certain
    // earring turns up cannot fail by chance.
    engine::Random::InitState(3);
    Chapter chapter;
    chapter.sandboxGlassesSpawnChange = 0;
    chapter.sandboxEarringsSpawnChange = 0;
    EXPECT_EQ(chapter.GenerateRandomProps(), PropID::None);
    chapter.sandboxGlassesSpawnChange = 1;
    chapter.sandboxEarringsSpawnChange = 1;
    bool sawEarring9 = false;
    for (int i = 0; i < 500; ++i) {
        const auto bits = static_cast<std::uint32_t>(chapter.GenerateRandomProps());
        // The mask 4095 covers the lowest twelve bits and 4190208 the ten bits above them, so each
        // group is counted on its own. Even at chance 1 the glasses group may be empty, while the
        // earring group may not.
        EXPECT_LE(std::popcount(bits & 4095u), 1);
        EXPECT_EQ(std::popcount(bits & 4190208u), 1);  // chance 1: always one earring
        EXPECT_EQ(bits & static_cast<std::uint32_t>(PropID::Glasses_12), 0u);
        EXPECT_EQ(bits & static_cast<std::uint32_t>(PropID::Earring_10), 0u);
        // Gathered over all draws: the ninth earring must appear at least once, whereas the tenth
        // is ruled out in each draw above.
        sawEarring9 |= (bits & static_cast<std::uint32_t>(PropID::Earring_9)) != 0;
    }
    EXPECT_TRUE(sawEarring9);
}

TEST(ChapterTest, SandboxLevelsAlternateCustomersAndCopyTheirResult) {
    engine::Random::InitState(11);
    Chapter chapter;
    chapter.characters = std::make_shared<Characters>();
    for (const char* name : {"Characters/A", "Characters/B"}) {
        auto character = std::make_shared<Character>();
        character->SetName(name);
        auto result = std::make_shared<CharacterResult>();
        result->SetName("Results/R");
        character->charResults = {result};
        character->bodyMaterials = {"M"};
        chapter.characters->characters.push_back(character);
    }
    // Marks customer A as the last one drawn, matching the starting value of previous. With two
    // customers and no direct repeat, the six levels must run B, A, B, A, B, A.
    chapter.lastCharacterIndex = 0;
    std::string previous = "Characters/A";
    for (int i = 1; i <= 6; ++i) {
        auto scenario = chapter.GenerateSandboxScenario(i);
        ASSERT_TRUE(scenario);
        EXPECT_NE(scenario->scenarioCharacter->Name(), previous);
        previous = scenario->scenarioCharacter->Name();
        // The prefix "Characters/" has 11 characters, so substr(11) leaves the bare name; the
        // first level's id is "Sandbox[B:R:1]".
        EXPECT_EQ(scenario->id, "Sandbox[" + previous.substr(11) + ":R:" + std::to_string(i) + "]");
        // Compares pointers: the level must own a copy, or its random outfit and props would be
        // written into the customer's authored result.
        EXPECT_NE(scenario->expectedResult, scenario->scenarioCharacter->charResults[0]);
        EXPECT_EQ(scenario->expectedResult->bodyMaterial, 0);  // one material always gives index 0
    }
    Chapter empty;
    // Created only now, so the error found below can come only from the chapter without customers.
    engine::CapturingLogSink log;
    EXPECT_EQ(empty.GenerateSandboxScenario(1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no customer types"));
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST(ChapterTest, ThePackagedConfigurationListsEveryAuthoredLevel) {
    auto text = engine::Resources::LoadText("GameConfig_salon_0.1.0");
    ASSERT_TRUE(text);
    engine::Json document;
    std::string error;
    ASSERT_TRUE(engine::TryParseJson(*text, document, error)) << error;
    HairGameConfig config;
    // Only the "game_config" section is mapped. Warnings are checked apart from success, since a
    // read can succeed and still carry some.
    auto read = engine::FromJsonValue(document.at("game_config"), config);
    ASSERT_TRUE(read) << read.error;
    EXPECT_TRUE(read.warnings.empty());
    auto chapters = engine::Resources::Load<Chapters>(Chapters::ResourceName);
    ASSERT_TRUE(chapters);
    ScenarioSelector selector;
    selector.SetCurrentChapter(chapters->barbershop);
    // Compares counts, so an authored level that the sort leaves out shows up as a shorter list.
    EXPECT_EQ(selector.SortCurrentChapterScenarios(config.levelDesign).size(), chapters->barbershop->scenarios.size());
    EXPECT_EQ(config.extraStarsAmount, 2);
    engine::Resources::ClearCache();
}

}  // namespace
}  // namespace Game
