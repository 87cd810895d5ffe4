#pragma once

#include <filesystem>

#include "app/salon/XrRecording.h"
#include <cstdint>

namespace engine {
class Engine;
}

namespace salon::app {

/// Records what the headset player does (--record-xr FILE): at the end of each frame the head's and hands' poses
/// in the rig's tracking space and the controller values of the input table, whichever drove them (a headset or
/// the desktop emulator). Without a headset the emulator raises the camera rig and turns the rig with the mouse;
/// the recording folds both into the poses, so a replay on the simulated headset sees the same view.
class XrRecorder {
public:
    /// Starts recording in the running engine into `file`, written when the recorder goes.
    XrRecorder(engine::Engine& engine, std::filesystem::path file);
    /// Writes the file (an error is logged when it cannot be written).
    ~XrRecorder();
    XrRecorder(const XrRecorder&) = delete;
    XrRecorder& operator=(const XrRecorder&) = delete;

    /// Steps recorded so far.
    const XrRecording& Recording() const { return _recording; }

private:
    void Capture();

    engine::Engine& _engine;
    std::uint64_t _callback = 0;
    std::filesystem::path _file;
    XrRecording _recording;
    bool _haveStartYaw = false;
    float _startYaw = 0.0f;  // the rig's yaw when recording began, degrees
};

}  // namespace salon::app
