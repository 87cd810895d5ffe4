#pragma once
#include <string>

namespace Services::Analytics {

/// The level descriptor carried by level, tutorial and advertisement events; the game uses the type "main".
struct LevelContext {
    std::string LevelType;
    int LevelNumber = 0;
    std::string LevelName;

    LevelContext() = default;
    /// A descriptor of the three fields.
    LevelContext(std::string levelType, int levelNumber, std::string levelName)
        : LevelType(std::move(levelType)), LevelNumber(levelNumber), LevelName(std::move(levelName)) {}
    /// A new empty descriptor.
    static LevelContext Empty() { return {}; }
    /// "LevelType: {0}, LevelNumber: {1}, LevelName: {2}".
    std::string ToString() const {
        return "LevelType: " + LevelType + ", LevelNumber: " + std::to_string(LevelNumber) +
               ", LevelName: " + LevelName;
    }
    /// "{type}_{number}": the key of level start times.
    std::string ToKey() const { return LevelType + "_" + std::to_string(LevelNumber); }
    bool operator==(const LevelContext&) const = default;
};

}  // namespace Services::Analytics
