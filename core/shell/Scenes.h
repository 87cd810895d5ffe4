#pragma once

#include <string>

namespace Game {

/// The game's scene names.
struct Scenes {
    static constexpr const char* Init = "Init";
    static constexpr const char* Chapter1 = "Scene_Main";
    static constexpr const char* Chapter2 = "Scene_Tattoo";
    static constexpr const char* MainMenu = "Scene_Menu";
    static constexpr const char* CreativeMode = "Scene_Creative";
    static constexpr const char* Special_Event_Xmas22 = "Scene_Xmas";

    /// Name of the engine's active scene ("" without one).
    static std::string ActiveSceneName();
    /// True when the active scene has exactly this name.
    static bool IsActiveScene(const std::string& sceneName) { return ActiveSceneName() == sceneName; }
};

}  // namespace Game
