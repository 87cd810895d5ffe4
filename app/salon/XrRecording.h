#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dev_tools/debug/XrInputRecordActions.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/xr/SimulatedXRDevice.h"

namespace salon::app {

/// A recording of a headset player's input: for each frame the headset's and both controllers' poses in the
/// rig's tracking space and the controllers' grip, trigger, thumb-near, buttons and stick, as the input table
/// had them. Made in a --headset run with --record-xr FILE (in a window, from the desktop emulator), played back
/// into the simulated devices by the scripted player's "replay FILE", one recorded step a frame.
///
/// The file is text: a header line, then one line a step with the head's pose, and per controller its pose,
/// grip, trigger, thumb-near, primary and secondary buttons and stick; a device the configuration does not track
/// is "-". Numbers are written so that they read back to the same bits.
class XrRecording {
public:
    /// One controller in one step.
    struct Controller {
        engine::Vector3 position;
        engine::Quaternion rotation = engine::Quaternion::Identity();
        float grip = 0.0f, trigger = 0.0f;
        bool thumbNear = false, primary = false, secondary = false;
        engine::Vector2 stick;
    };
    /// One frame's input.
    struct Step {
        std::optional<engine::Vector3> headPosition;
        engine::Quaternion headRotation = engine::Quaternion::Identity();
        std::optional<Controller> left, right;
    };

    XrRecording() = default;
    explicit XrRecording(DevTools::XrInputRecorderConfig config) : _config(config) {}

    /// Which devices it takes and its step.
    const DevTools::XrInputRecorderConfig& Config() const { return _config; }
    const std::vector<Step>& Steps() const { return _steps; }
    /// Appends a step, leaving out what the configuration does not track.
    void Add(Step step);

    /// The text of the file.
    std::string ToText() const;
    /// Reads the text; none with error set ("recording line 3: ...") when malformed.
    static std::optional<XrRecording> Parse(const std::string& text, std::string& error);
    /// Reads a file; none with error set when it cannot be read or is malformed.
    static std::optional<XrRecording> Load(const std::filesystem::path& file, std::string& error);
    /// Writes the file atomically; false with error set when it cannot.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    /// Feeds step `index` into the simulated headset, left and right controller (in that order).
    void Apply(std::size_t index, const std::vector<engine::SimulatedXRDevice>& devices) const;

private:
    DevTools::XrInputRecorderConfig _config;
    std::vector<Step> _steps;
};

}  // namespace salon::app
