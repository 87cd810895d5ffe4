/*
 * Drives the recorder through real captures and checks the 512 packed cells it returns, then the
 * match results built on such captures. The fixture puts a recorder, a character and an evaluation
 * cube parented to that character into a scene. Stems go from a DreadSetData through the fill,
 * then the evaluation, into the one state array, whose fields or hashes are compared. Because that
 * array is reused, a result needed after a later capture has to be copied or hashed first.
 */
#include "dreads/evaluation/DreadCompStateRecorder.h"

#include <gtest/gtest.h>

#include <limits>

#include "dreads/evaluation/DreadEvalArea.h"
#include "dreads/evaluation/DreadEvaluationComponents.h"
#include "dreads/evaluation/DreadSetHashComparator.h"
#include "dreads/evaluation/DreadTaskMatchEvaluator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using Grid = DreadStateGrid;

// Puts the middle point halfway between root and tip, so the three points are in line and the
// cells a stem should touch can be worked out by hand.
DreadSetData::DreadStemInfo Stem(DreadStemType type, engine::Vector3 root, engine::Vector3 tip,
                                 engine::Color color = {0.8f, 0.2f, 0.1f, 1}) {
    DreadSetData::DreadStemInfo info;
    info.type = type;
    info.color = color;
    info.bp0 = root;
    info.bp1 = (root + tip) * 0.5f;
    info.bp2 = tip;
    return info;
}

// Fields are unsigned, so a sum of 0 proves that the field is 0 in every cell. The largest sum for
// a full grid is 512 * 15 = 7680, far from overflow.
std::uint32_t FieldSum(std::span<const std::uint32_t> grid, int bit) {
    std::uint32_t sum = 0;
    for (auto cell : grid) sum += Grid::ReadPackedValue(cell, bit);
    return sum;
}

// Each test gets its own recorder, character and area, so changes to a pose or to cubeSide do not
// carry over to another test.
class DreadCompStateRecorderTest : public engine::test::EngineFixture {
protected:
    DreadCompStateRecorderTest() {
        // Has to come before the recorder is created: computeShaderProto is left unset here, so
        // the recorder takes the shader registered under DefaultShaderName.
        RegisterDreadsEvaluationComponents();
        recorder = engine::GameObject::Create("Recorder")->AddComponent<DreadCompStateRecorder>();
        character = engine::GameObject::Create("DreadCharacter");
        area = engine::GameObject::Create("EvalArea")->AddComponent<DreadEvalArea>();
        // With the area as a child of the character, moving the character carries the cube along,
        // which the pose test depends on.
        area->GetTransform()->SetParent(character->GetTransform(), false);
    }
    DreadCompStateRecorder* recorder = nullptr;
    engine::GameObject* character = nullptr;
    DreadEvalArea* area = nullptr;
};

TEST_F(DreadCompStateRecorderTest, AStemFillsTheCellsAlongItsCurveWithItsKindAndColour) {
    // With a side of 0.7 a cell is 0.7 / 8 = 0.0875 wide. The coordinate 0.01 maps to (0.01 +
    // 0.35) / 0.0875 = 4.11, so cell 4, and the ends -0.3 and 0.3 map to 0.57 and 7.43, so cells 0
    // and 7.
    DreadSetData set;
    // A classic lock along x across the whole cube in the cell row y = z = 4, red.
    set.dreadStems.push_back(Stem(DreadStemType::Classic, {-0.3f, 0.01f, 0.01f}, {0.3f, 0.01f, 0.01f}, {1, 0, 0, 1}));
    // This call does both the fill and the evaluation, so it can be repeated without a separate
    // fill.
    auto grid = recorder->EvalDreadStateDataFromDreadSet(*character->GetTransform(), *area, set);
    ASSERT_EQ(grid.size(), 512u);
    EXPECT_EQ(grid.data(), recorder->StateArray().data()) << "one state array serves every capture";
    int occupied = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            for (int z = 0; z < 8; ++z) {
                const std::uint32_t cell = grid[Grid::CellIndex(x, y, z)];
                const bool onLine = y == 4 && z == 4;
                EXPECT_EQ(Grid::ReadPackedValue(cell, Grid::BIT_POS_CLASSIC) > 0, onLine) << x << y << z;
                EXPECT_EQ(Grid::ReadPackedValue(cell, Grid::BIT_POS_TWISTED), 0u);
                if (onLine) {
                    ++occupied;
                    // A full colour channel of 1 is stored as 15, the top of a 4-bit field.
                    EXPECT_EQ(Grid::ReadPackedValue(cell, Grid::BIT_COLOR_R), 15u);
                    EXPECT_EQ(Grid::ReadPackedValue(cell, Grid::BIT_COLOR_G), 0u);
                }
            }
    EXPECT_EQ(occupied, 8);

    // The same lock twisted, green: the twisted field now, hue one third round.
    set.dreadStems[0].type = DreadStemType::Twisted;
    set.dreadStems[0].color = {0, 1, 0, 1};
    grid = recorder->EvalDreadStateDataFromDreadSet(*character->GetTransform(), *area, set);
    // Cell (4, 4, 4) lies on the lock's line, so it is occupied in this capture too. Its classic
    // field must read 0 again, which shows that nothing is left over from the red capture.
    const std::uint32_t centre = grid[Grid::CellIndex(4, 4, 4)];
    EXPECT_EQ(Grid::ReadPackedValue(centre, Grid::BIT_POS_CLASSIC), 0u);
    EXPECT_GT(Grid::ReadPackedValue(centre, Grid::BIT_POS_TWISTED), 0u);
    // Green is a third of the way round the hue circle, and a third of the field's range of 15 is
    // 5.
    EXPECT_EQ(Grid::ReadPackedValue(centre, Grid::BIT_HUE), 5u);

    // Draws from the state array of the last capture, so it follows the evaluation; the preview
    // has one depth slice for each of the 8 cell layers.
    recorder->UpdateCubeTexture();
    EXPECT_EQ(recorder->PreviewTexture()->CpuPixels().Depth(), 8);
}

TEST_F(DreadCompStateRecorderTest, ASetIsPosedOnTheCharactersCurrentTransform) {
    DreadSetData set;
    // The stem runs from 0.05 to 0.06 on each axis, which is 4.57 to 4.69 in cell units. It stays
    // well inside cell 4, so rounding in the moved and rotated pose cannot push it over a cell
    // border.
    set.dreadStems.push_back(Stem(DreadStemType::HairLock, {0.05f, 0.05f, 0.05f}, {0.06f, 0.06f, 0.06f}));
    // The hash group is a copy of its own. Keeping the returned span instead would compare the
    // next capture with itself, as both view the same array.
    const auto before = DreadSetHashComparator::PrepareHashGroup(
            recorder->EvalDreadStateDataFromDreadSet(*character->GetTransform(), *area, set));
    // Moving the character moves its area and the set together: the same grid.
    character->GetTransform()->SetPosition({2, 1, -3});
    character->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto moved = DreadSetHashComparator::PrepareHashGroup(
            recorder->EvalDreadStateDataFromDreadSet(*character->GetTransform(), *area, set));
    EXPECT_EQ(moved.posHairLock, before.posHairLock);
    // Moving only the area shifts the stem to other cells.
    area->GetTransform()->SetLocalPosition({0.2f, 0, 0});
    // The cube's centre is now 0.2 further along x, so the stem's x of 0.05 maps to (0.05 - 0.2 +
    // 0.35) / 0.0875 = 2.29: cell 2 instead of 4.
    moved = DreadSetHashComparator::PrepareHashGroup(
            recorder->EvalDreadStateDataFromDreadSet(*character->GetTransform(), *area, set));
    EXPECT_NE(moved.posHairLock, before.posHairLock);
    // Still one cell, so the stem was shifted within the cube and not lost outside it.
    EXPECT_EQ(DreadSetHashComparator::CountSetBits(moved.posHairLock), 1u);
}

TEST_F(DreadCompStateRecorderTest, RecordsAtMost64StemsAndNoneGivesAnEmptyGrid) {
    DreadSetData set;
    // An empty set still counts as a fill even though it returns 0, so the evaluation that follows
    // is allowed and does not throw.
    EXPECT_EQ(recorder->UpdateCurveBufferFromDreadSet(*character->GetTransform(), set), 0);
    auto grid = recorder->EvalDreadStateData(*area, 0);
    EXPECT_EQ(FieldSum(grid, Grid::BIT_POS_CLASSIC), 0u);

    // 64 short locks in distinct cells of one layer, then a 65th elsewhere: it is left out.
    for (int i = 0; i < 64; ++i) {
        // i % 8 picks the column and i / 8 the row, and the 0.5 aims at the cell's centre: i = 0
        // gives x = y = -0.30625, in the middle of cell 0. A z of 0.3 maps to 7.43, so all 64
        // stems lie in layer 7.
        const float x = -0.35f + 0.0875f * (i % 8 + 0.5f), y = -0.35f + 0.0875f * (i / 8 + 0.5f);
        set.dreadStems.push_back(Stem(DreadStemType::Classic, {x, y, 0.3f}, {x, y, 0.301f}));
    }
    // A z of -0.3 maps to 0.57, layer 0, far from the other stems, so recording it would raise the
    // occupied count to 65.
    set.dreadStems.push_back(Stem(DreadStemType::Classic, {0, 0, -0.3f}, {0, 0, -0.299f}));
    EXPECT_EQ(recorder->UpdateCurveBufferFromDreadSet(*character->GetTransform(), set), 64);
    grid = recorder->EvalDreadStateData(*area, 64);
    int occupied = 0;
    // The comparison yields 0 or 1, so this counts occupied cells and does not add up their
    // presence values.
    for (auto cell : grid) occupied += Grid::ReadPackedValue(cell, Grid::BIT_POS_CLASSIC) > 0;
    EXPECT_EQ(occupied, 64);
    EXPECT_EQ(Grid::ReadPackedValue(grid[Grid::CellIndex(4, 4, 0)], Grid::BIT_POS_CLASSIC), 0u);
    EXPECT_EQ(Grid::ReadPackedValue(grid[Grid::CellIndex(0, 0, 7)], Grid::BIT_POS_CLASSIC), 15u)
            << "presence saturates at 15";

    // Checks the limit on the other fill path, which takes kernel records directly; only the
    // returned count matters here, so no evaluation follows.
    std::vector<DreadCompStateRecorder::DreadData> records(70);
    EXPECT_EQ(recorder->UpdateCurveBuffer(records), 64);
}

TEST_F(DreadCompStateRecorderTest, CoordinatesThatAreNotFiniteOrHugeFallInNoCell) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    DreadSetData set;
    set.dreadStems.push_back(Stem(DreadStemType::Classic, {nan, 0, 0}, {nan, nan, nan}, {nan, 0, 0, 1}));
    set.dreadStems.push_back(Stem(DreadStemType::Twisted, {inf, -inf, 0}, {inf, 0, 0}));
    // These values are finite but close to half the largest float, about 3.4e38. The sum root +
    // tip in Stem still fits, so the recorder receives huge numbers and not infinities.
    set.dreadStems.push_back(Stem(DreadStemType::HairLock, {1.7e38f, -1.7e38f, 1.7e38f}, {1.7e38f, 0, 0}));
    auto grid = recorder->EvalDreadStateDataFromDreadSet(*character->GetTransform(), *area, set);
    for (int bit : {Grid::BIT_POS_CLASSIC, Grid::BIT_POS_TWISTED, Grid::BIT_POS_HAIR_LOCK})
        EXPECT_EQ(FieldSum(grid, bit), 0u) << bit;

    // A cube of side 0 scales every point to infinity or NaN: an empty grid, not a crash.
    area->cubeSide = 0.0f;
    // Replaces the three odd stems with one ordinary stem, so an empty grid can only come from the
    // cube's side.
    set.dreadStems = {Stem(DreadStemType::Classic, {0, 0, 0}, {0.1f, 0, 0})};
    grid = recorder->EvalDreadStateDataFromDreadSet(*character->GetTransform(), *area, set);
    EXPECT_EQ(FieldSum(grid, Grid::BIT_POS_CLASSIC), 0u);
}

TEST_F(DreadCompStateRecorderTest, AnEvaluationNeedsAFillSinceTheLastOne) {
    DreadSetData set;
    set.dreadStems.push_back(Stem(DreadStemType::Classic, {0, 0, 0}, {0.01f, 0, 0}));
    recorder->EvalDreadStateDataFromDreadSet(*character->GetTransform(), *area, set);
    // Has to be a copy: StateArray returns a reference, and comparing the array with itself later
    // would pass whatever happened to it.
    const DreadStateGrid::Cells kept(recorder->StateArray());
    try {
        // The capture above used up its fill, so this call has no fresh stems to evaluate,
        // although the count of 1 is plausible.
        recorder->EvalDreadStateData(*area, 1);
        FAIL() << "a second evaluation without a fill";
    } catch (const std::logic_error& e) {
        // std::out_of_range and std::invalid_argument also derive from std::logic_error, so the
        // exact text is what identifies this particular error.
        EXPECT_EQ(std::string(e.what()),
                  "Dread data buffer was not prepared.Make sure you call either of "
                  "UpdateCurveBufferFromCharacterDreads() orUpdateCurveBufferFromDreadSet() methods prior to this "
                  "call.");
    }
    EXPECT_EQ(recorder->StateArray(), kept) << "the state array is left as it was";
}

TEST_F(DreadCompStateRecorderTest, IdenticalSetsMatchFullyAndMatchIgnoresAlpha) {
    DreadSetData set;
    set.dreadStems.push_back(Stem(DreadStemType::Classic, {-0.2f, 0.1f, 0}, {0.1f, -0.2f, 0.05f}));
    set.dreadStems.push_back(Stem(DreadStemType::Twisted, {0.1f, 0.2f, 0.1f}, {0.2f, -0.1f, 0.1f}));
    // The only accessory sits on the twisted lock, so removing that lock later also removes the
    // set's only attachment.
    set.dreadStems[1].dreadAttachments.push_back({"bead", 0.5f, {}, engine::Quaternion::Identity(), {1, 1, 1}});
    auto target = DreadTaskMatchEvaluator::PrepareCompDataFromData(*recorder, *character->GetTransform(), *area, set);
    // A kernel record has just three colour floats, so alpha never reaches the grid, and the match
    // must not notice it either.
    set.dreadStems[0].color.a = 0.0f;
    auto same = DreadTaskMatchEvaluator::PrepareCompDataFromData(*recorder, *character->GetTransform(), *area, set);
    EXPECT_EQ(target.countClassic, 1);
    EXPECT_EQ(target.countTwisted, 1);
    EXPECT_TRUE(target.hasStemAttachments);
    EXPECT_EQ(DreadTaskMatchEvaluator::Match(target, same), DreadTaskMatchEvaluator::FULL_MATCH);

    // Without the twisted lock its kind is on one side only: no position match for it; the bead is gone too.
    set.dreadStems.pop_back();
    auto fewer = DreadTaskMatchEvaluator::PrepareCompDataFromData(*recorder, *character->GetTransform(), *area, set);
    const auto m = DreadTaskMatchEvaluator::Match(target, fewer);
    // The classic lock is unchanged, and as hashes are made field by field, the missing twisted
    // lock does not disturb the classic score.
    EXPECT_EQ(m.posClassic, 1.0f);
    EXPECT_EQ(m.posTwisted, 0.0f);
    EXPECT_EQ(m.posHair, 1.0f) << "no hair locks on either side";
    EXPECT_FALSE(m.attachMatch);
    // The argument order matters for attachments: the target comes first, and here the target is
    // the set without the bead.
    EXPECT_TRUE(DreadTaskMatchEvaluator::Match(fewer, target).attachMatch) << "a target without accessories";

    // A stem kind of 3 is refused with an exception rather than counted under one of the other
    // kinds.
    set.dreadStems[0].type = static_cast<DreadStemType>(3);
    EXPECT_THROW(DreadTaskMatchEvaluator::PrepareCompDataFromData(*recorder, *character->GetTransform(), *area, set),
                 std::out_of_range);
}

TEST(DreadTaskMatchEvaluator, ColourMatchAveragesTheChannelDifferences) {
    // The red, green and blue differences are 0.3, 0 and 0.3, with a mean of 0.2, so the match is
    // 1 - 0.2 = 0.8. Alpha differs by 1 and is left out; counting it would give 0.6.
    EXPECT_FLOAT_EQ(DreadTaskMatchEvaluator::MatchColors({1, 0.5f, 0, 1}, {0.7f, 0.5f, 0.3f, 0}), 0.8f);
    DreadTaskMatchEvaluator::ComparisonDataBuilder empty;
    // With no stem added there is nothing to average, and the result is defined as opaque black.
    EXPECT_EQ(empty.Finish(DreadStateGrid::Cells{}).colorAvg, engine::Color(0, 0, 0, 1));
}

}  // namespace
}  // namespace Game
