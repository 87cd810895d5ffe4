// The framework samples' generated scenes, opened as `salon --headset --scene NAME` opens them and played headless
// through the simulated headset rig: each loads cleanly, and its samples work from the rig's hands and the
// scenes' authored wiring.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/salon/GameComponents.h"
#include "core/session/SessionHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/xr/SimulatedXRDevice.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_samples/utilities/DemoScript.h"
#include "vr_samples/vehicles/JoystickVehicleControl.h"
#include "vr_samples/vehicles/MoveToWaypoint.h"
#include "vr_samples/vehicles/SteeringWheel.h"
#include "vr_samples/vehicles/VehicleController.h"

namespace salon::app {
namespace {

using engine::Vector3;

// Each test gets a fresh engine started in the constructor and shut down in the destructor; a test
// opens its scene with Open and then acts through Hand, which moves one simulated controller and
// lets frames run.
class SampleScenesTest : public ::testing::Test, public Game::test::SessionHarness {
protected:
    SampleScenesTest() {
        // Queued before StartEngine so the game's component types are known by the time a scene is
        // loaded; GetEngine is asked only when the lambda runs.
        AddRegistration([this] { RegisterGameComponents(GetEngine()); });
        StartEngine();
        _devices = engine::SimulatedXRDevice::ConnectRig();
        // Device 0 is the headset, raised to a standing eye height of 1.6 m; Hand drives device 2.
        _devices[0].Set("DevicePosition", Vector3(0, 1.6f, 0));
    }
    ~SampleScenesTest() override {
        // The simulated devices are process-wide, so they are cleared for the next test. The log
        // member outlives this body and can still take what Stop logs.
        engine::SimulatedXRDevice::Reset();
        Stop();
    }
    void Open(const std::string& name) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(name)) << name;
        // Runs the first frames before the log is read, so a warning from a component's start
        // counts as well as one from loading.
        Step(3);
        for (const auto& entry : log.Entries())
            EXPECT_TRUE(entry.type != engine::LogType::Warning && entry.type != engine::LogType::Error &&
                        entry.type != engine::LogType::Exception)
                    << name << ": " << entry.message;
        // The rig belongs to the scene, so this pointer is looked up again with each Open and
        // holds only for that scene.
        _space = engine::GameObject::Find("HeadsetRig")->GetTransform()->Find("CameraRig/TrackingSpace");
        ASSERT_TRUE(_space) << "the scene has the headset rig";
    }
    /// Puts the right controller at a world point and sets its grip and trigger.
    void Hand(Vector3 at, float grip, float trigger, int frames) {
        // Controllers report in tracking space, so the world point is converted. With an unturned,
        // unscaled space at (0, 0, 2), the world point (0, 1, 3) is sent as (0, 1, 1).
        _devices[2].Set("DevicePosition", _space->InverseTransformPoint(at));
        // A fixed rotation means that what the hand holds reacts to the hand's movement alone.
        _devices[2].Set("DeviceRotation", engine::Quaternion::Identity());
        _devices[2].Set("Grip", grip);
        _devices[2].Set("Trigger", trigger);
        Step(frames);
    }
    // Null stands both for a missing object and for one without the component, so callers assert
    // the result before using it.
    template <class T>
    static T* Find(const char* path) {
        engine::GameObject* o = engine::GameObject::Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    engine::CapturingLogSink log;
    std::vector<engine::SimulatedXRDevice> _devices;
    engine::Transform* _space = nullptr;
};

// The steps build on each other: settle, take the rim, drive straight, turn, let go. The grip
// stays at 1 from the grab until the last step, since opening the hand would drop the wheel.
TEST_F(SampleScenesTest, TheVehicleSceneDrivesTheCarFromItsSteeringWheelAndTriggers) {
    Open("Samples_Vehicles");
    auto* car = Find<Voq::Samples::VehicleController>("Samples/Car");
    auto* wheel = Find<Voq::Samples::SteeringWheel>("Samples/SteeringStand/SteeringWheel");
    ASSERT_TRUE(car && wheel);
    // Guards the indexed access to wheels 0 and 3 below.
    ASSERT_EQ(car->Wheels.size(), 4u);
    engine::Transform* body = car->GetTransform();
    const engine::Transform* rim = wheel->GetTransform();
    // A point on the rim, at degrees round it in the wheel's own plane (seen from the player, growing clockwise).
    const auto onRim = [rim](float degrees) {
        // In the wheel's local axes 0 degrees is (0.2, 0, 0) and 90 degrees is (0, 0.2, 0), a rim
        // radius of 0.2.
        const float a = degrees * engine::Mathf::Deg2Rad;
        return rim->TransformPoint(Vector3(std::cos(a), std::sin(a), 0) * 0.2f);
    };
    StepSeconds(1.0f);  // the car settles on its springs
    // Read after settling, so the drop onto the springs does not count as driving.
    const Vector3 start = body->Position();
    for (const auto* w : {&car->Wheels[0], &car->Wheels[3]}) EXPECT_TRUE(w->Wheel->IsGrounded());

    // The open hand arrives first and closes in the next call, so the grip rises from 0 to 1 with
    // the rim already in reach.
    Hand(onRim(0), 0, 0, 5);
    Hand(onRim(0), 1, 0, 5);
    ASSERT_TRUE(wheel->grab->BeingHeld) << "the right hand holds the rim";
    Hand(onRim(0), 1, 1, 60);  // the right trigger cranks the engine and drives
    EXPECT_TRUE(car->EngineOn);
    EXPECT_GT(body->Position().z, start.z + 1.5f) << "the car drives off, away from the player";
    EXPECT_NEAR(body->Position().x, start.x, 0.1f) << "straight on while the wheel is centred";
    EXPECT_GT(car->CurrentSpeed, 5.0f);
    EXPECT_NE(car->SpeedLabel->GetText(), "0") << "the stand's label shows the speed";

    // Ten steps of 9 degrees, one frame each, let the held wheel follow the hand round to 90
    // rather than face one jump.
    for (int k = 1; k <= 10; ++k) Hand(onRim(9.0f * static_cast<float>(k)), 1, 1, 1);  // a quarter turn clockwise
    EXPECT_NEAR(wheel->Angle(), 90.0f, 2.0f);
    // 90 degrees out of a full 360 gives 0.25.
    EXPECT_NEAR(car->SteeringAngle, 0.25f, 0.01f) << "the wheel's scaled value steers the car";
    const float before = body->EulerAngles().y;
    const Vector3 at = body->Position();
    Hand(onRim(90), 1, 1, 60);
    // DeltaAngle takes the short way round: a heading going from 350 to 5 counts as 15, where
    // plain subtraction would give -345.
    EXPECT_GT(engine::Mathf::DeltaAngle(before, body->EulerAngles().y), 10.0f) << "the car turns right";
    EXPECT_GT(body->Position().x, at.x + 0.3f);

    Hand(onRim(90), 0, 0, 5);  // letting go cuts the throttle
    EXPECT_EQ(car->MotorInput, 0.0f);
}

// The trigger stays at 0 throughout, so engine start, throttle and steering here come from the
// stick alone.
TEST_F(SampleScenesTest, TheDriveStickBehindThePlayerDrivesTheSecondCar) {
    Open("Samples_Vehicles");
    auto* car = Find<Voq::Samples::VehicleController>("Samples/StickCar");
    auto* stick = Find<Voq::Samples::JoystickVehicleControl>("Samples/DriveStick");
    ASSERT_TRUE(car && stick);
    engine::Transform* body = car->GetTransform();
    StepSeconds(1.0f);
    const Vector3 start = body->Position();
    // Taken once while the stick is at rest, so it stays a fixed world point and does not move
    // along as the stick tilts.
    const Vector3 knob = stick->GetTransform()->TransformPoint(Vector3(0, 0, 0.25f));
    Hand(knob, 0, 0, 5);
    Hand(knob, 1, 0, 5);
    ASSERT_TRUE(stick->JoystickGrabbable->BeingHeld) << "the right hand holds the stick";
    // Pushed away from the player (toward the second car, which faces away too) and a little to its right.
    const Vector3 pushed = knob + Vector3(0, 0, -0.1f) + Vector3(-0.03f, 0, 0);
    // Moves a tenth of the way each frame with the grip closed; the last step, k = 10, lands
    // exactly on the pushed point.
    for (int k = 1; k <= 10; ++k) Hand(Vector3::Lerp(knob, pushed, static_cast<float>(k) / 10.0f), 1, 0, 1);
    EXPECT_GT(stick->LeverVector.y, 0.3f) << "the stick leans forward";
    EXPECT_GT(stick->LeverVector.x, 0.05f) << "and to the car's right";
    // Compared with the stick's own value from the same frame, so the check does not depend on how
    // far it leaned.
    EXPECT_NEAR(car->MotorInput, stick->LeverVector.y, 1e-4f) << "its vector's y is the car's throttle";
    EXPECT_NEAR(car->SteeringAngle, stick->LeverVector.x, 1e-4f) << "and its x the steering";
    Hand(pushed, 1, 0, 60);
    EXPECT_TRUE(car->EngineOn);
    // This car faces along negative z, so driving forward lowers z, and its right is negative x.
    EXPECT_LT(body->Position().z, start.z - 1.0f) << "the second car drives off, away from the player";
    // The grip opens back at the rest point; 30 frames leave the spring time to return, hence the
    // tolerance in place of an exact zero.
    Hand(knob, 0, 0, 30);  // let go: the stick springs back and the throttle with it
    EXPECT_NEAR(stick->LeverVector.y, 0.0f, 0.05f);
    EXPECT_NEAR(car->MotorInput, 0.0f, 0.05f);
}

TEST_F(SampleScenesTest, TheMoversSceneRidesThePlatformAndTheZiplineInTheRigsHand) {
    Open("Samples_Movers");
    auto* platform = Find<Voq::Samples::MoveToWaypoint>("Samples/Platform");
    ASSERT_TRUE(platform);
    const Vector3 start = platform->GetTransform()->Position();
    StepSeconds(4.0f);  // the start delay, then on toward the second node
    // Measured as a distance, so the check holds whichever way the second node lies.
    EXPECT_GT(Vector3::Distance(platform->GetTransform()->Position(), start), 0.5f);

    engine::GameObject* trolley = engine::GameObject::Find("Samples/Zipline/Trolley");
    ASSERT_TRUE(trolley);
    const Vector3 at = trolley->GetTransform()->Position();
    Hand(at, 0, 0, 5);
    Hand(at, 1, 0, 5);
    ASSERT_TRUE(trolley->GetComponent<Voq::Grabbable>()->BeingHeld) << "the rig's right hand holds the trolley";
    // The hand is sent to the same point as before, so the trolley's travel comes from the trigger
    // and not from being pulled along.
    Hand(at, 1, 1, 30);
    EXPECT_GT(trolley->GetTransform()->Position().z, at.z + 0.5f) << "the trigger rides it toward the far post";
}

TEST_F(SampleScenesTest, TheDemoSceneSpinsItsCubesFiresItsLauncherAndWobblesItsLiquid) {
    Open("Samples_Demo");
    auto* cube = Find<engine::Rigidbody>("Samples/GravityCube 2");
    ASSERT_TRUE(cube);
    // Comparing whole vectors also catches spin about the other two axes.
    EXPECT_LT(Vector3::Distance(cube->AngularVelocity(), Vector3(0, 0.2f, 0)), 1e-3f);
    auto* demo = Find<Voq::Samples::DemoScript>("Samples/Demo");
    ASSERT_TRUE(demo);
    demo->ShootLauncher();
    ASSERT_EQ(demo->LaunchedObjects().size(), 1u);
    EXPECT_TRUE(demo->LaunchedObjects()[0]->ActiveSelf());
    engine::GameObject* glass = engine::GameObject::Find("Samples/Glass");
    ASSERT_TRUE(glass);
    // Moves the glass in one step without physics; the wobble is derived from that jump over the
    // next frames. Only a value other than zero is asked for, as a slosh swings to both sides.
    glass->GetTransform()->SetPosition(glass->GetTransform()->Position() + Vector3(0.3f, 0, 0));
    Step(5);
    const float wobble = glass->GetComponent<engine::Renderer>()->GetMaterial()->GetFloat("_WobbleX");
    EXPECT_NE(wobble, 0.0f) << "the liquid sloshes after a jolt";
}

TEST_F(SampleScenesTest, TheIKSceneMovesBothFiguresWithThePlayersHands) {
    Open("Samples_IK");
    auto* body = Find<engine::Animator>("Samples/PlayerBody");
    auto* mirror = Find<engine::Animator>("Samples/Mirror");
    ASSERT_TRUE(body && mirror);
    ASSERT_TRUE(body->IsHuman() && mirror->IsHuman()) << "both figures carry their avatars";
    engine::Transform* rightHand = _space->Find("RightHand");
    ASSERT_TRUE(rightHand);
    const auto bone = [](engine::Animator* a, engine::HumanBodyBones b) { return a->GetBoneTransform(b)->Position(); };

    // Hand converts the point back to tracking space, so the controller receives exactly (0.25,
    // 1.2, 0.3) wherever the rig stands in the scene.
    Hand(_space->TransformPoint(Vector3(0.25f, 1.2f, 0.3f)), 0, 0, 3);
    EXPECT_LT(Vector3::Distance(bone(body, engine::HumanBodyBones::RightHand), rightHand->Position()), 0.01f)
            << "the player's body holds its right hand where the controller is";
    // A bone scaled to zero shrinks the geometry skinned to it to a point, so the player's own
    // body shows no head.
    EXPECT_EQ(body->GetBoneTransform(engine::HumanBodyBones::Head)->LocalScale(), Vector3::Zero());
    const Vector3 mirrored = bone(mirror, engine::HumanBodyBones::RightHand);

    Hand(_space->TransformPoint(Vector3(0.25f, 1.45f, 0.3f)), 0, 0, 3);  // the hand goes up 0.25 m
    EXPECT_LT(Vector3::Distance(bone(body, engine::HumanBodyBones::RightHand), rightHand->Position()), 0.01f);
    const Vector3 raised = bone(mirror, engine::HumanBodyBones::RightHand);
    // Compares the change in height and not the heights themselves, so the mirror figure may stand
    // elsewhere.
    EXPECT_NEAR(raised.y - mirrored.y, 0.25f, 0.03f) << "the mirror figure raises its hand with the player's";
    // The height is dropped below so only the heading counts; a dot product above 0.99 allows
    // about 8 degrees of error.
    const Vector3 toPlayer = _space->TransformPoint(Vector3(0, 1.6f, 0)) - mirror->GetTransform()->Position();
    EXPECT_GT(Vector3::Dot(mirror->GetTransform()->Forward(), Vector3(toPlayer.x, 0, toPlayer.z).Normalized()), 0.99f)
            << "and faces the player";
}

}  // namespace
}  // namespace salon::app
