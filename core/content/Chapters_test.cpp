#include "core/content/Chapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/customers/CustomerComponents.h"
#include "core/scoring/GameScoreCalculator.h"
#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/ScoringComponents.h"
#include "core/scoring/ScoringTestFixture.h"
#include "core/scoring/TattooScoreCalculator.h"
#include "core/scoring/TattooStencilPreset.h"
#include "core/session/SessionComponents.h"
#include "core/shell/HairGameConfig.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/world/WorldComponents.h"

namespace Game {
namespace {

/// The shipped chapters, loaded as the game loads them, and a hair to play their levels on: the session's own
/// scoring (the hair's evaluators, the star rules of the chapter's result type, the tattoo calculator).
class PackagedChaptersTest : public test::ScoringFixture {
protected:
    static constexpr int kHairSize = 512;  // the customers' paint textures

    PackagedChaptersTest() {
        engine::Resources::ClearCache();
        engine::RegisterWorldComponents();
        RegisterScoringComponents(GetEngine());
        RegisterSessionComponents(GetEngine());
        RegisterCustomerComponents(GetEngine());
        chapters = engine::Resources::Load<Chapters>(Chapters::ResourceName);
        tattoo = engine::GameObject::Create("Tattoos")->AddComponent<TattooScoreCalculator>();
        calculator.Initialize(tattoo);
    }
    ~PackagedChaptersTest() override {
        engine::Resources::ClearCache();
        engine::ContentLoader::Uninstall();
    }

    /// Stars of one session of the level: the customer sits down with the starting look; a good player leaves the
    /// hair as the brief shows it and applies every stencil the brief asks for, a player who does nothing finishes
    /// at once.
    int PlaySession(const Chapter& chapter, const Scenario& scenario, bool goodPlayer) {
        if (hair) engine::Object::DestroyImmediate(hair->GetGameObject());
        MakeHair(kHairSize);
        paintable->Activate();
        const CharacterResult& result = *scenario.expectedResult;
        hair->LoadFromStartingLook(result.startingLook);
        tattoo->Reset();
        const ResultItem& target = result.TargetResult();
        if (goodPlayer) {
            CopyInto(*height, *target.height.texture);
            CopyInto(*color, *target.color.texture);
            for (const auto& name : result.tattooTargetResult.expectedTattoos)
                tattoo->OnTattooPresetApplied(engine::Resources::Load<TattooStencilPreset>(name));
        }
        hair->AssignDesiredResult(result);
        // The first evaluation starts with the targets' samples, which load alongside it and may not be in when it
        // compares; the score is read after a later one, as the session's own re-runs would give it.
        StepUntil([&] { return !hair->AnyEvalInProcess(); }, 300);
        for (ResultEvaluator* evaluator : {hair->HeightEvaluator(), hair->ColorEvaluator()})
            if (evaluator) evaluator->EvaluateRequest(false);
        StepUntil([&] { return !hair->AnyEvalInProcess(); }, 300);
        return calculator.CalculateScore(chapter, scenario, result, nullptr, hair);
    }

    /// The player's finished strokes leave the paint layer as the picture shows it.
    static void CopyInto(engine::PaintableTexture& paint, const engine::Texture& picture) {
        engine::PixelBuffer& pixels = paint.Current()->EditPixels();
        const engine::PixelBuffer& source = picture.CpuPixels();
        ASSERT_EQ(pixels.Width(), source.Width());
        for (int i = 0; i < pixels.Width() * pixels.Height(); ++i) pixels.Set(i, source.Get(i));
        paint.OnModified.Invoke(false);
    }

    std::shared_ptr<Chapters> chapters;
    TattooScoreCalculator* tattoo = nullptr;
    GameScoreCalculator calculator;
};

// A pixel test's sum (Y + U + V) of a colour.
float PixelSum(const engine::Color& c) { return 0.767f * c.r - 0.217f * c.g + 0.45f * c.b; }

TEST_F(PackagedChaptersTest, EveryChapterHasItsIdResultTypeAndCustomers) {
    ASSERT_TRUE(chapters);
    struct Expected {
        ChapterId id;
        ResultType type;
        size_t minLevels, minCustomers;
    };
    for (const Expected& e : {Expected{ChapterId::Barbershop, ResultType::Hairstyle, 12, 6},
                              Expected{ChapterId::TattooSalon, ResultType::Tattoo, 4, 3},
                              Expected{ChapterId::CreativeMode, ResultType::Creative, 0, 6}}) {
        auto chapter = chapters->GetChapter(e.id);
        ASSERT_TRUE(chapter) << static_cast<int>(e.id);
        EXPECT_EQ(chapter->chapterId, e.id);
        EXPECT_EQ(chapter->chapterResultType, e.type) << chapter->Name();
        EXPECT_GE(chapter->scenarios.size(), e.minLevels) << chapter->Name();
        ASSERT_TRUE(chapter->characters) << chapter->Name();
        EXPECT_GE(chapter->characters->characters.size(), e.minCustomers) << chapter->Name();
        // Generated and creative customers draw a look of the chapter's kind from every customer.
        for (const auto& character : chapter->characters->characters) {
            int index = 0;
            EXPECT_TRUE(character->GetRandomCharResultItem(-1, e.type, index)) << character->Name();
            EXPECT_TRUE(character->GetSittingCharacterTemplate(e.id)) << character->Name();
        }
        for (const auto& scenario : chapter->scenarios)
            EXPECT_EQ(scenario->expectedResult->TargetResultType(),
                      e.type == ResultType::Tattoo ? TargetResultType::Tattoo : TargetResultType::Hairstyle)
                    << scenario->id;
    }
    // The Barbershop's customers differ in face, skin and hair.
    std::set<const engine::GameObject*> templates;
    std::set<std::string> skins, hairColours;
    for (const auto& character : chapters->barbershop->characters->characters) {
        templates.insert(character->sittingCharacter.Get());
        const auto& results = character->charResults;
        ASSERT_FALSE(results.empty());
        const engine::Color skin = results.front()->skinColor;
        skins.insert(std::to_string(int(skin.r * 100)) + "," + std::to_string(int(skin.g * 100)));
        hairColours.insert(character->charHair.headColorTextures.front()->Name());
    }
    EXPECT_GE(templates.size(), 6u);
    EXPECT_GE(skins.size(), 6u);
    EXPECT_GE(hairColours.size(), 5u);
    // Stars open the chapters in order: each later chapter needs more stars of all chapters than the one before.
    EXPECT_EQ(chapters->barbershop->requiredStars, 0);
    EXPECT_GT(chapters->tattooSalon->requiredStars, 0);
    EXPECT_GT(chapters->creativeMode->requiredStars, chapters->tattooSalon->requiredStars);
}

TEST_F(PackagedChaptersTest, EveryLevelIsMadeByTheSalonsToolsAndAGoodPlayerEarnsThreeStarsWhereIdlingEarnsNone) {
    ASSERT_TRUE(chapters);
    int levels = 0;
    for (const auto& chapter : chapters->AllChapters()) {
        // Creative sessions always earn three stars; the dread comparison scores the dread chapter.
        if (chapter->chapterResultType != ResultType::Hairstyle && chapter->chapterResultType != ResultType::Tattoo)
            continue;
        for (const auto& scenario : chapter->scenarios) {
            SCOPED_TRACE(scenario->id);
            const CharacterResult& result = *scenario->expectedResult;
            const ResultItem& target = result.TargetResult();
            ASSERT_TRUE(target.height.texture && target.color.texture && result.startingLook.CanLoad());
            // The salon's tools only shorten the hair and paint it one colour: the brief asks for nothing else.
            const auto& startHeight = result.startingLook.heightTexture->CpuPixels();
            const auto& startColor = result.startingLook.colorTexture->CpuPixels();
            const auto& targetHeight = target.height.texture->CpuPixels();
            const auto& targetColor = target.color.texture->CpuPixels();
            std::set<int> paints;
            int longer = 0;
            for (int i = 0; i < targetHeight.Width() * targetHeight.Height(); ++i) {
                if (targetHeight.Get(i).r > startHeight.Get(i).r + 1.5f / 255) ++longer;
                const engine::Color c = targetColor.Get(i);
                if (std::fabs(PixelSum(c) - PixelSum(startColor.Get(i))) > 0.02f)
                    paints.insert(int(c.r * 255) << 16 | int(c.g * 255) << 8 | int(c.b * 255));
            }
            EXPECT_EQ(longer, 0) << "texels where the target is longer than the customer's hair";
            EXPECT_LE(paints.size(), 1u) << "colours besides the customer's own";
            EXPECT_TRUE(target.height.CanEvaluate()) << "every brief judges the length";

            EXPECT_EQ(PlaySession(*chapter, *scenario, false), 0) << "doing nothing";
            EXPECT_EQ(PlaySession(*chapter, *scenario, true), 3) << "the brief's look";
            ++levels;
        }
    }
    EXPECT_GE(levels, 16);
}

TEST_F(PackagedChaptersTest, ThePackagedLevelOrderListsEveryLevelOfEveryChapter) {
    ASSERT_TRUE(chapters);
    auto text = engine::Resources::LoadText("GameConfig_salon_0.1.0");
    ASSERT_TRUE(text);
    engine::Json document;
    std::string error;
    ASSERT_TRUE(engine::TryParseJson(*text, document, error)) << error;
    HairGameConfig config;
    ASSERT_TRUE(engine::FromJsonValue(document.at("game_config"), config));
    std::set<std::string> listed;
    for (const auto& level : config.levelDesign.levels) EXPECT_TRUE(listed.insert(level.id).second) << level.id;
    for (const auto& chapter : chapters->AllChapters())
        for (const auto& scenario : chapter->scenarios) EXPECT_TRUE(listed.count(scenario->id)) << scenario->id;
    // The first customers stay those the tutorials are written for.
    ASSERT_GE(config.levelDesign.levels.size(), 3u);
    EXPECT_EQ(config.levelDesign.levels[0].id, "barber_01");
    EXPECT_EQ(config.levelDesign.levels[1].id, "barber_02");
    EXPECT_EQ(config.levelDesign.levels[2].id, "barber_03");
}

}  // namespace
}  // namespace Game
