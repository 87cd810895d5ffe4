/*
 * Turns recorded steps into text and back, and plays single steps into simulated devices. Save
 * goes through ToText and Load through Parse, and both rest on paired helpers: PutPose writes
 * fields in the order in which TakePose reads them, so a change on one side needs the same change
 * on the other. Add filters a step by the configuration before storing it, so ToText has to look
 * only at the optionals. A failed Parse or Load gives a message and no partial recording.
 */
#include "app/salon/XrRecording.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/io/Files.h"

namespace salon::app {

namespace {

constexpr const char* kHeader = "salon-xr-recording 1";

// Each number brings its own leading space, so callers can join fields without tracking which
// comes first. Nine significant digits tell any two finite floats apart: 0.1f goes out as
// 0.100000001 and strtof returns the same float.
void Put(std::string& out, float v) {
    char text[32];
    std::snprintf(text, sizeof text, " %.9g", static_cast<double>(v));
    out += text;
}

void PutPose(std::string& out, engine::Vector3 p, engine::Quaternion q) {
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Put(out, v);
}

// Takes one whitespace-separated word and accepts it only when strtof uses all of it: "1.5"
// passes, "1.5x" or a missing word fails.
bool Take(std::istringstream& in, float& v) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    v = std::strtof(word.c_str(), &end);
    return end && *end == '\0' && !word.empty();
}

bool TakePose(std::istringstream& in, engine::Vector3& p, engine::Quaternion& q) {
    return Take(in, p.x) && Take(in, p.y) && Take(in, p.z) && Take(in, q.x) && Take(in, q.y) && Take(in, q.z) &&
           Take(in, q.w);
}

/// "-" for an untracked device, else true after reading its fields.
bool Absent(std::istringstream& in) {
    in >> std::ws;
    // A minus sign may also begin a negative number, so the whole word is read to tell them apart:
    // after "-0.2" the stream goes back to the sign and the number is left for TakePose.
    if (in.peek() != '-') return false;
    const auto at = in.tellg();
    std::string word;
    in >> word;
    if (word == "-") return true;
    // seekg also clears the end-of-file flag, which is set when the word was the last on the line.
    in.seekg(at);
    return false;
}

}  // namespace

void XrRecording::Add(Step step) {
    // Only the position is reset: without it the head counts as absent, and its rotation is
    // neither written nor applied.
    if (!_config.TrackHeadset) step.headPosition.reset();
    if (!_config.TrackLeftHand) step.left.reset();
    if (!_config.TrackRightHand) step.right.reset();
    _steps.push_back(std::move(step));
}

std::string XrRecording::ToText() const {
    std::string out = kHeader;
    Put(out, _config.replayTimeStep);
    out += _config.TrackHeadset ? " head" : "";
    out += _config.TrackLeftHand ? " left" : "";
    out += _config.TrackRightHand ? " right" : "";
    out += "\n";
    for (const Step& s : _steps) {
        std::string line;
        if (s.headPosition)
            PutPose(line, *s.headPosition, s.headRotation);
        else
            line += " -";
        for (const auto& c : {s.left, s.right}) {
            if (!c) {
                line += " -";
                continue;
            }
            PutPose(line, c->position, c->rotation);
            for (float v : {c->grip, c->trigger, c->thumbNear ? 1.0f : 0.0f, c->primary ? 1.0f : 0.0f,
                            c->secondary ? 1.0f : 0.0f, c->stick.x, c->stick.y})
                Put(line, v);
        }
        // Drops the leading space of the first field. The line cannot be empty here, since an
        // absent device still adds " -"; a step without devices becomes "- - -".
        out += line.substr(1) + "\n";
    }
    return out;
}

std::optional<XrRecording> XrRecording::Parse(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line.rfind(kHeader, 0) != 0) {
        error = "recording line 1: not an XR input recording (it starts with \"" + std::string(kHeader) + "\")";
        return std::nullopt;
    }
    XrRecording recording;
    {
        std::istringstream header(line.substr(std::string(kHeader).size()));
        if (!Take(header, recording._config.replayTimeStep) || recording._config.replayTimeStep <= 0.0f) {
            error = "recording line 1: the step (seconds) is missing";
            return std::nullopt;
        }
        // Cleared first, so that a device counts as tracked only when the header names it.
        recording._config.TrackHeadset = recording._config.TrackLeftHand = recording._config.TrackRightHand = false;
        std::string word;
        while (header >> word) {
            if (word == "head") recording._config.TrackHeadset = true;
            else if (word == "left") recording._config.TrackLeftHand = true;
            else if (word == "right") recording._config.TrackRightHand = true;
        }
    }
    int number = 1;
    while (std::getline(lines, line)) {
        // Blank lines are skipped below but still counted, so the number in an error matches the
        // line in the file.
        ++number;
        if (line.empty()) continue;
        std::istringstream in(line);
        Step step;
        bool ok = true;
        if (!Absent(in)) {
            engine::Vector3 p;
            ok = TakePose(in, p, step.headRotation);
            step.headPosition = p;
        }
        for (auto* slot : {&step.left, &step.right}) {
            if (!ok || Absent(in)) continue;
            Controller c;
            float near = 0, primary = 0, secondary = 0;
            ok = TakePose(in, c.position, c.rotation) && Take(in, c.grip) && Take(in, c.trigger) && Take(in, near) &&
                 Take(in, primary) && Take(in, secondary) && Take(in, c.stick.x) && Take(in, c.stick.y);
            c.thumbNear = near != 0.0f;
            c.primary = primary != 0.0f;
            c.secondary = secondary != 0.0f;
            *slot = c;
        }
        std::string extra;
        // A leftover word is as much an error as a missing one, for example a fourth word after "-
        // - -".
        if (!ok || (in >> extra)) {
            error = "recording line " + std::to_string(number) +
                    ": needs the head's pose (7 numbers) and, per controller, 14 numbers, or \"-\" for a device "
                    "not recorded";
            return std::nullopt;
        }
        recording._steps.push_back(std::move(step));
    }
    return recording;
}

std::optional<XrRecording> XrRecording::Load(const std::filesystem::path& file, std::string& error) {
    std::string readError;
    auto text = engine::Files::ReadAllText(file, &readError);
    if (!text) {
        error = "the XR recording " + file.string() + " cannot be read: " + readError;
        return std::nullopt;
    }
    auto recording = Parse(*text, error);
    if (!recording) error = file.string() + ": " + error;
    return recording;
}

bool XrRecording::Save(const std::filesystem::path& file, std::string& error) const {
    return engine::Files::WriteAllTextAtomic(file, ToText(), &error);
}

void XrRecording::Apply(std::size_t index, const std::vector<engine::SimulatedXRDevice>& devices) const {
    // An index past the last step, or a list of other than three devices, changes nothing.
    if (index >= _steps.size() || devices.size() != 3) return;
    const Step& s = _steps[index];
    if (s.headPosition) {
        devices[0].Set("DevicePosition", *s.headPosition);
        devices[0].Set("DeviceRotation", s.headRotation);
    }
    int i = 1;
    for (const auto& c : {s.left, s.right}) {
        // The index advances before the skip, so the right controller goes to devices[2] even when
        // the left is absent.
        const engine::SimulatedXRDevice& d = devices[static_cast<std::size_t>(i++)];
        if (!c) continue;
        d.Set("DevicePosition", c->position);
        d.Set("DeviceRotation", c->rotation);
        d.Set("Grip", c->grip);
        d.Set("Trigger", c->trigger);
        d.Set("ThumbTouch", c->thumbNear ? 1.0f : 0.0f);
        d.Set("PrimaryButton", c->primary);
        d.Set("SecondaryButton", c->secondary);
        d.Set("Primary2DAxis", c->stick);
    }
}

}  // namespace salon::app
