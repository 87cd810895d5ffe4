#pragma once

namespace Game {

/// Prop groups of the slots on the customers; a stand slot keeps -1.
struct PropGroupValues {
    static constexpr int SittingCharacter = 1;
    static constexpr int StandingCharacter = 2;
};

}  // namespace Game
