/*
 * Reduces two heads of dreads to the same kind of summary and compares the summaries. For one
 * side, the stems are counted and their colours added, then the state recorder rasterises the set
 * into a grid whose hashes complete the summary. Matching turns a pair of summaries into position
 * values per stem kind, a colour value and an attachment flag. Both sides go through the same
 * recorder, frame and area, one after the other, so a grid must be hashed before the next capture
 * starts.
 */
#include "dreads/evaluation/DreadTaskMatchEvaluator.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "dreads/evaluation/DreadCompStateRecorder.h"

namespace Game {

// The kind is checked before the sums change, so a stem that throws leaves the builder as it was.
void DreadTaskMatchEvaluator::ComparisonDataBuilder::Add(DreadStemType type, const engine::Color& color,
                                                         bool hasAttachments) {
    switch (type) {
        case DreadStemType::Classic:
            ++_data.countClassic;
            break;
        case DreadStemType::Twisted:
            ++_data.countTwisted;
            break;
        case DreadStemType::HairLock:
            ++_data.countHair;
            break;
        default:
            throw std::out_of_range("Dread stem type out of range: " + std::to_string(static_cast<int>(type)));
    }
    _r += color.r;
    _g += color.g;
    _b += color.b;
    // One stem with an attachment marks the whole side, and later stems without any cannot clear
    // the mark.
    _data.hasStemAttachments = _data.hasStemAttachments || hasAttachments;
}

DreadTaskMatchEvaluator::ComparisonData DreadTaskMatchEvaluator::ComparisonDataBuilder::Finish(
        std::span<const std::uint32_t> grid) {
    DreadSetHashComparator::PrepareHashGroup(grid, &_data.hashGroup);
    const int total = _data.countClassic + _data.countTwisted + _data.countHair;
    const float n = static_cast<float>(total);
    // Without stems the division would be 0/0 and put NaN into the colour match, so opaque black
    // is used. Two stems with red 0.2 and 0.6 average to 0.4.
    _data.colorAvg = total == 0 ? engine::Color(0, 0, 0, 1) : engine::Color(_r / n, _g / n, _b / n, 1);
    return _data;
}

DreadTaskMatchEvaluator::ComparisonData DreadTaskMatchEvaluator::PrepareCompDataFromData(
        DreadCompStateRecorder& stateRecorder, const engine::Transform& characterFrame, const DreadEvalArea& evalArea,
        const DreadSetData& data) {
    ComparisonDataBuilder builder;
    // Stems are added before the recorder is touched, so an unknown kind throws without a capture.
    for (const auto& info : data.dreadStems) builder.Add(info.type, info.color, !info.dreadAttachments.empty());
    // The buffer update comes first because the grid evaluation needs the stem count it returns.
    const int count = stateRecorder.UpdateCurveBufferFromDreadSet(characterFrame, data);
    return builder.Finish(stateRecorder.EvalDreadStateData(evalArea, count));
}

const DreadSetData* DreadTaskMatchEvaluator::TargetDreads(const Scenario& scenario) {
    const auto& expected = scenario.ExpectedResult();
    if (!expected) return nullptr;
    const auto& dreads = expected->TargetResult().dreads;
    return dreads ? &dreads->data : nullptr;
}

DreadTaskMatchEvaluator::MatchResult DreadTaskMatchEvaluator::CompareToScenarioTarget(
        DreadCompStateRecorder& stateRecorder, const engine::Transform& characterFrame, const DreadEvalArea& evalArea,
        const DreadSetData& liveDreads, const Scenario& scenario) {
    const DreadSetData* target = TargetDreads(scenario);
    // This covers a missing target set. A set that exists but has no stems goes through the full
    // comparison below.
    if (!target) return liveDreads.IsEmpty() ? FULL_MATCH : NO_MATCH;
    // Each side's hashes are taken before the next capture overwrites the recorder's state array.
    const ComparisonData t = PrepareCompDataFromData(stateRecorder, characterFrame, evalArea, *target);
    const ComparisonData s = PrepareCompDataFromData(stateRecorder, characterFrame, evalArea, liveDreads);
    return Match(t, s);
}

// Example: (0.3, 0.2, 0.1) against white differs by 0.7 + 0.8 + 0.9 = 2.4, a mean of 0.8, which
// gives 0.2.
float DreadTaskMatchEvaluator::MatchColors(const engine::Color& color0, const engine::Color& color1) {
    return 1.0f -
           (std::fabs(color0.r - color1.r) + std::fabs(color0.g - color1.g) + std::fabs(color0.b - color1.b)) / 3.0f;
}

// The arguments are not interchangeable, since the attachment test works in one direction. Stem
// counts are not compared; a missing stem shows through the hashes.
DreadTaskMatchEvaluator::MatchResult DreadTaskMatchEvaluator::Match(const ComparisonData& target,
                                                                    const ComparisonData& scene) {
    MatchResult m;
    m.posClassic = DreadSetHashComparator::MatchHashPosition(target.hashGroup, scene.hashGroup,
                                                             DreadStateGrid::BIT_POS_CLASSIC);
    m.posTwisted = DreadSetHashComparator::MatchHashPosition(target.hashGroup, scene.hashGroup,
                                                             DreadStateGrid::BIT_POS_TWISTED);
    m.posHair = DreadSetHashComparator::MatchHashPosition(target.hashGroup, scene.hashGroup,
                                                          DreadStateGrid::BIT_POS_HAIR_LOCK);
    m.colAvg = MatchColors(target.colorAvg, scene.colorAvg);
    // Fails just when the target has attachments and the scene has none; extra attachments in the
    // scene are accepted.
    m.attachMatch = scene.hasStemAttachments || !target.hasStemAttachments;
    return m;
}

}  // namespace Game
