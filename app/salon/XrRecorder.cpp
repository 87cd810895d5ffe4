#include "app/salon/XrRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/xr/InputFeatureUsage.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace salon::app {

XrRecorder::XrRecorder(engine::Engine& engine, std::filesystem::path file)
    : _engine(engine), _file(std::move(file)) {
    DevTools::XrInputRecorderConfig config;
    // One step a game frame: the replay feeds one a frame, so it meets the frames the recording saw.
    config.replayTimeStep = 1.0f / 30.0f;
    _recording = XrRecording(config);
    _callback = _engine.AddFrameCallback(engine::FramePhase::AfterLateUpdate, [this] { Capture(); });
}

XrRecorder::~XrRecorder() {
    _engine.RemoveFrameCallback(_callback);
    std::string error;
    if (!_recording.Save(_file, error))
        engine::Log::Error("The XR recording could not be written to " + _file.string() + ": " + error);
    else
        engine::Log::Info("XR recording of " + std::to_string(_recording.Steps().size()) + " frames written to " +
                          _file.string());
}

void XrRecorder::Capture() {
    Voq::VoqPlayerController* rig = nullptr;
    for (auto* candidate : engine::Object::FindObjectsOfType<Voq::VoqPlayerController>())
        if (candidate->TrackingSpace && candidate->CenterEyeAnchor) rig = candidate;
    Voq::InputBridge* bridge = Voq::InputBridge::ExistingInstance();
    if (!rig || !bridge) return;  // a scene without the rig (the start-up logo): nothing to record
    const float yaw = rig->GetTransform()->EulerAngles().y;
    if (!_haveStartYaw) {
        _startYaw = yaw;
        _haveStartYaw = true;
    }
    // A connected headset is read as worn (the bridge learns it a frame late); without one the rig is raised.
    const bool worn = bridge->HMDActive || bridge->GetHMD().IsValid();
    // Tracking-space poses as a headset reports them: above the floor, and turned by what the emulator's mouse look
    // turned. A worn headset's poses are the truth as they are: the rig's own turns (the body following the head,
    // the stick's snap turn) come again from them and the stick on replay.
    const engine::Quaternion turn =
            worn ? engine::Quaternion::Identity() : engine::Quaternion::Euler(0.0f, yaw - _startYaw, 0.0f);
    const float lift = worn || !rig->ElevateCameraIfNoHMDPresent ? 0.0f : rig->ElevateCameraHeight;
    auto pose = [&](engine::Transform* t, engine::Vector3& position, engine::Quaternion& rotation) {
        const engine::Vector3 local = rig->TrackingSpace->InverseTransformPoint(t->Position());
        position = turn * (local + engine::Vector3(0.0f, lift, 0.0f));
        rotation = turn * (engine::Quaternion::Inverse(rig->TrackingSpace->Rotation()) * t->Rotation());
    };
    // A worn headset's own figures, to the bit, where it reports them (the transforms' round trip would not keep
    // every bit, and a replay then records a different file).
    auto reported = [&](const engine::InputDevice& device, engine::Vector3& position, engine::Quaternion& rotation) {
        return worn && device.IsValid() &&
               device.TryGetFeatureValue(engine::CommonUsages::devicePosition, position) &&
               device.TryGetFeatureValue(engine::CommonUsages::deviceRotation, rotation);
    };
    XrRecording::Step step;
    engine::Vector3 head;
    if (!reported(bridge->GetHMD(), head, step.headRotation)) pose(rig->CenterEyeAnchor.Get(), head, step.headRotation);
    step.headPosition = head;
    for (Voq::Grabber* grabber : engine::Object::FindObjectsOfType<Voq::Grabber>()) {
        const bool left = grabber->HandSide == Voq::ControllerHand::Left;
        if (grabber->GetTransform()->Parent() != rig->TrackingSpace.Get()) continue;
        XrRecording::Controller c;
        if (!reported(left ? bridge->GetLeftController() : bridge->GetRightController(), c.position, c.rotation))
            pose(grabber->GetTransform(), c.position, c.rotation);
        c.grip = left ? bridge->LeftGrip : bridge->RightGrip;
        c.trigger = left ? bridge->LeftTrigger : bridge->RightTrigger;
        c.thumbNear = left ? bridge->LeftThumbNear : bridge->RightThumbNear;
        c.primary = left ? bridge->XButton : bridge->AButton;
        c.secondary = left ? bridge->YButton : bridge->BButton;
        c.stick = left ? bridge->LeftThumbstickAxis : bridge->RightThumbstickAxis;
        (left ? step.left : step.right) = c;
    }
    _recording.Add(std::move(step));
}

}  // namespace salon::app
