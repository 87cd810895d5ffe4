#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/ConcurrentEvent.h"
#include "engine/input/InputAction.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/LineRenderer.h"
#include "vr_framework/input/InputEnums.h"
#include "vr_framework/locomotion/LocomotionEnums.h"

namespace engine {
class CharacterController;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq {

class InputBridge;
class ScreenFader;
class TeleportDestination;
class VoqPlayerController;

/// Lets the headset player aim a ballistic arc from one controller, shows the arc and a landing marker, checks that
/// the landing spot can take the player, and on release moves the rig there behind a short screen fade. Held
/// objects and hands follow the jump through the three static events. Subscribing is safe from any thread; the
/// events are raised on the main thread.
class PlayerTeleport : public engine::MonoBehaviour {
public:
    using OnBeforeTeleportFadeAction = engine::ConcurrentEvent<>::Callback;
    using OnBeforeTeleportAction = engine::ConcurrentEvent<>::Callback;
    using OnAfterTeleportAction = engine::ConcurrentEvent<>::Callback;

    static engine::ConcurrentEvent<>& OnBeforeTeleportFade() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
    static engine::ConcurrentEvent<>& OnBeforeTeleport() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
    static engine::ConcurrentEvent<>& OnAfterTeleport() {
        static engine::ConcurrentEvent<> event;
        return event;
    }

    /// Stick deflection that starts aiming, and the one above which aiming is held.
    static constexpr float kAimStart = 0.75f;
    static constexpr float kAimHold = 0.25f;
    /// Invalid frames that still show the valid colour.
    static constexpr int kInvalidFramesShownValid = 2;

    // Settings.
    engine::Ref<engine::LineRenderer> TeleportLine;
    engine::Color ValidTeleport{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color InvalidTeleport{1.0f, 0.0f, 0.0f, 1.0f};
    ControllerHand HandSide = ControllerHand::Left;
    engine::Ref<engine::Transform> TeleportBeginTransform;
    engine::Ref<engine::Transform> TeleportBeginTransformAlt;
    engine::Ref<engine::Transform> TeleportDestination;
    engine::Ref<Voq::TeleportDestination> DestinationObject;
    engine::Ref<engine::GameObject> TeleportMarker;
    engine::Ref<engine::Transform> DirectionIndicator;
    int SegmentCount = 1000;
    float SimulationVelocity = 500.0f;
    float SegmentScale = 0.01f;
    int CollisionLayers = 0;
    int ValidLayers = 0;
    TeleportControls ControlType = TeleportControls::ThumbstickRotate;
    std::shared_ptr<engine::InputAction> InitiateTeleportAction;
    bool AllowTeleportRotation = true;
    bool ForceStraightArrow = false;
    float MaxSlope = 60.0f;
    float TeleportYOffset = 0.0f;
    bool FadeScreenOnTeleport = true;
    float TeleportFadeSpeed = 10.0f;
    float TeleportDelay = 0.2f;
    std::optional<engine::PhysicMaterial> FrictionMaterial;

    void OnStarted() override;
    void OnEnabled() override;
    void OnLateFrame() override;

    void EnableTeleportation() { teleportationEnabled = true; }
    /// Stops aiming and hides the arc and the marker.
    void DisableTeleportation();
    /// Moves the rig there (rotation applied) after TeleportDelay, without the aim's first fade event.
    void TeleportPlayer(engine::Vector3 destination, engine::Quaternion rotation);
    void TeleportPlayerToTransform(engine::Transform* destination);
    /// Teleports when the current landing is valid, else hides the arc.
    void TryOrHideTeleport();

    bool AimingTeleport() const { return aimingTeleport; }
    bool ValidTeleportNow() const { return validTeleport; }
    bool TeleportationEnabled() const { return teleportationEnabled; }
    /// Consecutive frames without a valid landing.
    int InvalidFrames() const { return _invalidFrames; }
    /// Arc points in use.
    int SegmentsInUse() const { return segCount; }
    /// The arc's points (the first SegmentsInUse() are in use).
    const std::vector<engine::Vector3>& Segments() const { return segments; }
    /// The collider under the arc's end, or null.
    engine::Collider* HitObject() const { return _hitObject.Get(); }
    /// True while a teleport routine runs.
    bool IsTeleporting() const { return _teleportRoutine.IsRunning(); }
    /// The arc origin of the aiming hand.
    engine::Transform* teleportTransform() const;
    /// The aiming hand's stick: the left stick for Left, the right one otherwise.
    engine::Vector2 handedThumbstickAxis() const;

    // Virtual operations, in slot order.
    virtual void calculateParabola();
    virtual bool teleportClear();
    virtual void hideTeleport();
    virtual void updateTeleport();
    virtual void rotateMarker();
    virtual void tryTeleport();
    virtual void BeforeTeleportFade();
    virtual void BeforeTeleport();
    virtual void AfterTeleport();
    virtual bool KeyDownForTeleport();
    virtual bool KeyUpFromTeleport();

    ENGINE_FIELDS(PlayerTeleport, TeleportLine, ValidTeleport, InvalidTeleport, HandSide, TeleportBeginTransform,
                  TeleportBeginTransformAlt, TeleportDestination, TeleportMarker, DirectionIndicator, SegmentCount,
                  SimulationVelocity, SegmentScale, CollisionLayers, ValidLayers, ControlType, AllowTeleportRotation,
                  ForceStraightArrow, MaxSlope, TeleportYOffset, FadeScreenOnTeleport, TeleportFadeSpeed, TeleportDelay)

protected:
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<VoqPlayerController> playerController;
    engine::Ref<engine::Rigidbody> playerRigid;
    engine::Ref<InputBridge> input;
    engine::Ref<engine::Transform> cameraRig;
    engine::Ref<ScreenFader> fader;
    bool aimingTeleport = false;
    bool validTeleport = false;
    bool teleportationEnabled = true;
    int _invalidFrames = 0;
    float _initialLineWidth = 0.0f;
    bool setVariables = false;
    engine::Ref<engine::Collider> _hitObject;
    float _hitAngle = 0.0f;
    std::vector<engine::Vector3> segments;
    engine::Vector3 segVelocity;
    float segTime = 0.0f;
    int segCount = 0;
    bool isDestination = false;
    engine::Vector2 teleportAxis;
    bool _reachThumbThreshold = false;

private:
    void SetupVariables();
    void DoCheckTeleport();
    void StartFadeIn();
    void StampTeleportTime();
    const InputBridge* Input() const;
    engine::Routine doTeleport(engine::Vector3 destination, engine::Quaternion rotation, bool rotatePlayer);

    engine::Coroutine _teleportRoutine;
};

}  // namespace Voq
