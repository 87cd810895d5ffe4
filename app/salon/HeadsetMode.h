#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/xr/SimulatedXRDevice.h"

namespace engine {
class Engine;
}

namespace salon::app {

/// The headset edition of the executable (--headset): it boots into the menu scene (or the scene named by
/// --scene), opens the headset variants of the chapter scenes (content/Scenes/Headset/<name>.json where there is
/// one) and puts a headset on the player: the simulated headset and controllers in a headless run, the desktop
/// emulator's keyboard and mouse in a window.
class XrRecorder;

class HeadsetMode {
public:
    /// Height of the simulated headset of a headless run, standing.
    static constexpr float kHeadHeight = 1.6f;  ///< metres above the floor

    /// Sets the edition up in the running engine; `windowed` hands the rig to the desktop emulator instead of the
    /// simulated devices. `firstScene` empty boots into "Scene_Menu".
    HeadsetMode(engine::Engine& engine, bool windowed, std::string firstScene);
    /// Takes the edition down again: the devices go, the emulator is off, the main scene boots first again.
    ~HeadsetMode();
    HeadsetMode(const HeadsetMode&) = delete;
    HeadsetMode& operator=(const HeadsetMode&) = delete;

    /// The simulated headset, left and right controllers of a headless run; empty in a window.
    const std::vector<engine::SimulatedXRDevice>& Devices() const { return _devices; }

    /// Records the player's input into file until the edition goes (--record-xr).
    void Record(engine::Engine& engine, std::filesystem::path file);
    /// The edition of the running app; null outside a --headset run.
    static HeadsetMode* Current();

    /// The name a chapter scene is read under in the headset edition: "Headset/<name>" when that file exists.
    static std::string SceneFile(const std::string& name);

private:
    std::vector<engine::SimulatedXRDevice> _devices;
    std::unique_ptr<XrRecorder> _recorder;
};

}  // namespace salon::app
