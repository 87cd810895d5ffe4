#pragma once

#include <cstdint>
#include <span>

#include "core/content/DreadSetData.h"
#include "dreads/evaluation/DreadSetHashComparator.h"
#include "engine/math/Color.h"

namespace engine {
class Transform;
}

namespace Game {

class DreadCompStateRecorder;
class DreadEvalArea;
class Scenario;

/// Compares a head of dreads with a target set: where the stems of each kind lie (hashes of the state grids),
/// the average stem colour, and whether accessories were put on when the target has them.
class DreadTaskMatchEvaluator {
public:
    /// One side of a comparison.
    struct ComparisonData {
        int countClassic = 0, countTwisted = 0, countHair = 0;
        engine::Color colorAvg{0, 0, 0, 1};  ///< mean stem colour, alpha 1; (0, 0, 0, 1) without stems
        DreadSetHashComparator::DreadHashGroup hashGroup;
        bool hasStemAttachments = false;
    };

    /// Outcome of a comparison.
    struct MatchResult {
        float posClassic = 0, posTwisted = 0, posHair = 0;  ///< position match per kind, 0..1
        float colAvg = 0;                                   ///< colour match, at most 1
        bool attachMatch = false;
        bool operator==(const MatchResult&) const = default;
    };
    static constexpr MatchResult FULL_MATCH{1, 1, 1, 1, true};
    static constexpr MatchResult NO_MATCH{0, 0, 0, 0, false};

    /// Adds up the stems of one side; the grid's hashes come last.
    class ComparisonDataBuilder {
    public:
        /// Counts one stem; a kind outside Classic, Twisted, HairLock throws std::out_of_range.
        void Add(DreadStemType type, const engine::Color& color, bool hasAttachments);
        /// The side's data, with the hashes of grid (taken now: the grid may be overwritten afterwards).
        ComparisonData Finish(std::span<const std::uint32_t> grid);

    private:
        ComparisonData _data;
        float _r = 0, _g = 0, _b = 0;
    };

    /// The comparison data of a stored set posed on the dread character's frame (grid from at most 64 stems).
    static ComparisonData PrepareCompDataFromData(DreadCompStateRecorder& stateRecorder,
                                                  const engine::Transform& characterFrame,
                                                  const DreadEvalArea& evalArea, const DreadSetData& data);
    /// The dread set of the scenario's expected target, or null when it has none.
    static const DreadSetData* TargetDreads(const Scenario& scenario);
    /// The live dreads (as records in the dread character's frame) against the scenario's target. Without a target
    /// set: NO_MATCH when there is any live stem, else FULL_MATCH. The target's grid is captured first.
    static MatchResult CompareToScenarioTarget(DreadCompStateRecorder& stateRecorder,
                                               const engine::Transform& characterFrame, const DreadEvalArea& evalArea,
                                               const DreadSetData& liveDreads, const Scenario& scenario);
    /// 1 - mean absolute difference of red, green, blue; alpha is ignored.
    static float MatchColors(const engine::Color& color0, const engine::Color& color1);
    /// Target against the live side.
    static MatchResult Match(const ComparisonData& target, const ComparisonData& scene);
};

}  // namespace Game
