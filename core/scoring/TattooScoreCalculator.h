#pragma once

#include <memory>
#include <vector>

#include "core/scoring/TattooStencilPreset.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

namespace Game {

class CharacterResult;

/// Records which stencils were applied during a session and turns that, with the hair score, into stars.
class TattooScoreCalculator : public engine::MonoBehaviour {
public:
    /// Applied stencils in order, duplicates kept.
    std::vector<std::shared_ptr<TattooStencilPreset>> appliedTattoos;
    /// Raised after each recorded stencil.
    engine::Event<> onTatttoUpdated;

    /// Appends preset, then raises onTatttoUpdated.
    void OnTattooPresetApplied(const std::shared_ptr<TattooStencilPreset>& preset);
    /// Empties the list (a new customer).
    void Reset() { appliedTattoos.clear(); }
    /// At least one stencil was applied.
    bool IsAnyTattooApplied() const { return !appliedTattoos.empty(); }
    /// No stencil was applied.
    bool TryHardTattooCheck() const { return appliedTattoos.empty(); }
    /// Every expected stencil is in the list (by asset); true when none is expected.
    bool AreAllExpectedTattoosApplied(const CharacterResult& expectedResult) const;
    /// Stars from the stencils applied and the hair score hairstyleScore.
    int CalculateScore(const CharacterResult& expectedResult, int hairstyleScore) const;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::ScopedSubscription _applied;
};

}  // namespace Game
