/*
 * Switches the running engine to the headset edition for as long as one object lives. The
 * constructor redirects scene loading to headset variants, picks the first scene, then either
 * turns on the desktop emulator or connects simulated devices. It must run before the first scene
 * is built, or that scene misses the redirection.
 */
#include "app/salon/HeadsetMode.h"

#include "app/salon/XrRecorder.h"
#include "core/shell/InitGame.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "vr_samples/utilities/VREmulator.h"

namespace salon::app {

namespace {
HeadsetMode* gCurrent = nullptr;
}  // namespace

HeadsetMode* HeadsetMode::Current() { return gCurrent; }

void HeadsetMode::Record(engine::Engine& engine, std::filesystem::path file) {
    _recorder = std::make_unique<XrRecorder>(engine, std::move(file));
}

// "Scene_Main" is looked up as "Scenes/Headset/Scene_Main" with .json and returned as
// "Headset/Scene_Main"; without that file the plain name comes back.
std::string HeadsetMode::SceneFile(const std::string& name) {
    const std::string variant = "Headset/" + name;
    return engine::Resources::Find("Scenes/" + variant, {".json"}) ? variant : name;
}

HeadsetMode::HeadsetMode(engine::Engine&, bool windowed, std::string firstScene) {
    gCurrent = this;
    engine::SceneManager::SetSceneBuilder([](engine::Scene& scene, const std::string& name, std::string& error) {
        return engine::ContentLoader::BuildScene(scene, SceneFile(name), error);
    });
    Game::InitGame::SetFirstScene(firstScene.empty() ? "Scene_Menu" : std::move(firstScene));
    if (windowed) {
        // No headset is worn: the rig's emulator takes the keyboard and mouse.
        Voq::Samples::VREmulator::SetDesktopActive(true);
        engine::Log::Info("Headset edition: keyboard and mouse drive the rig (see \"How to play\" in the README)");
        // Leaving here keeps _devices empty, which the destructor relies on.
        return;
    }
    _devices = engine::SimulatedXRDevice::ConnectRig();
    // A player standing upright, the controllers held in front, in sight below the eyes, looking ahead.
    _devices[0].Set("DevicePosition", engine::Vector3(0, kHeadHeight, 0));
    _devices[0].Set("DeviceRotation", engine::Quaternion::Identity());
    _devices[0].Set("UserPresence", true);
    // Index 1 is the left controller, at x -0.18, and 2 the right; at 1.35 both hang 0.25 below
    // the 1.6 head height.
    for (int side : {1, 2}) {
        _devices[side].Set("DevicePosition", engine::Vector3(side == 1 ? -0.18f : 0.18f, 1.35f, 0.4f));
        _devices[side].Set("DeviceRotation", engine::Quaternion::Identity());
    }
    engine::Log::Info("Headset edition on the simulated headset and controllers");
}

HeadsetMode::~HeadsetMode() {
    // Reset by hand because members are destroyed only after this body, when the devices are
    // already gone.
    _recorder.reset();  // writes the recording
    // The check keeps a later edition's pointer if this one goes after it.
    if (gCurrent == this) gCurrent = nullptr;
    Voq::Samples::VREmulator::SetDesktopActive(false);
    Game::InitGame::SetFirstScene("");
    if (!_devices.empty()) engine::SimulatedXRDevice::Reset();
}

}  // namespace salon::app
