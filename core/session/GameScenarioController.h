#pragma once

#include <memory>

namespace Game {

class Chapter;
class Scenario;

/// The session's view of the scenario choice that GlobalManager owns: the current chapter and scenario, the switch
/// to the next one and the saved completion. Without a GlobalManager every query is empty and every step does
/// nothing.
class GameScenarioController {
public:
    /// GlobalManager's current chapter (null without one).
    std::shared_ptr<Chapter> CurrentChapter() const;
    /// GlobalManager's current scenario (null without one).
    std::shared_ptr<Scenario> CurrentScenario() const;
    /// Chooses the next scenario of the current chapter (re-reads the save files).
    void SwitchToNextScenario();
    /// Adds the current scenario's id to its chapter's completed list and writes the progress file.
    void SaveCompletion();
};

}  // namespace Game
