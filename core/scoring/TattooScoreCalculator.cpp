/*
 * Collects the stencils announced by the applied event between OnStarted and OnDestroyed, then
 * rates them against the names an expected result lists. The score is one table cell: the row
 * tells how complete the tattoos are, the column is the hair score.
 */
#include "core/scoring/TattooScoreCalculator.h"

#include <algorithm>

#include "core/content/CharacterResult.h"

namespace Game {

void TattooScoreCalculator::OnStarted() {
    _applied = TattooStencilEvents::OnPresetApplied().SubscribeScoped(
            [this](const std::shared_ptr<TattooStencilPreset>& preset) { OnTattooPresetApplied(preset); });
}

void TattooScoreCalculator::OnDestroyed() { _applied.Reset(); }

void TattooScoreCalculator::OnTattooPresetApplied(const std::shared_ptr<TattooStencilPreset>& preset) {
    // A null preset is recorded too: it matches no expected name, yet IsAnyTattooApplied then
    // returns true.
    appliedTattoos.push_back(preset);
    onTatttoUpdated.Invoke();
}

bool TattooScoreCalculator::AreAllExpectedTattoosApplied(const CharacterResult& expectedResult) const {
    const auto& expected = expectedResult.tattooTargetResult.expectedTattoos;
    return std::all_of(expected.begin(), expected.end(), [this](const std::string& name) {
        return std::any_of(appliedTattoos.begin(), appliedTattoos.end(),
                           [&name](const auto& applied) { return applied && applied->Name() == name; });
    });
}

int TattooScoreCalculator::CalculateScore(const CharacterResult& expectedResult, int hairstyleScore) const {
    // Rows: all expected applied / some applied / none applied; columns: hair score 0..3.
    static constexpr int kTable[3][4] = {{1, 2, 3, 3}, {0, 1, 2, 2}, {0, 0, 1, 2}};
    // Other values would index outside the table.
    if (hairstyleScore < 0 || hairstyleScore > 3) return 1;
    // One of two expected stencils applied with hair score 2 gives row 1, so 2; with none
    // expected, row 0 gives 3.
    const int row = AreAllExpectedTattoosApplied(expectedResult) ? 0 : IsAnyTattooApplied() ? 1 : 2;
    return kTable[row][hairstyleScore];
}

}  // namespace Game
