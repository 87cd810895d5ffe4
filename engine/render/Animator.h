#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Humanoid.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
struct RecordFields;

class AnimationClip;
class AnimatorController;
struct TransformCurve;
class Transform;

/// An animator: parameters (float, int, bool, trigger), layer weights, the state each layer plays and the speed,
/// and, with a controller, playback of its clips on layer 0. Every frame (scaled time times Speed) the state's
/// transitions are checked in order, the clip advances, loops or ends (entering the state's next state), and its
/// curves set the local poses of the objects they name. Entering a state puts the objects that other clips move
/// back to the pose they had when the animator bound them, so no clip leaves a pose behind.
///
/// With humanoid bones (an avatar), each frame after the pose the components of the object that implement
/// IAnimatorIK set goals, and the animator turns the limbs toward them (two-bone IK on upper, lower and end bone)
/// and the head toward the look-at point. The goals' weights and targets stay as last set. The limb and head bones
/// that no clip moves start each IK pass from the pose they had when first solved, so goals never pile up.
///
/// Without a controller, triggers stay set until reset or consumed, and the log of triggers lets tests check what
/// game code asked for; with one, a transition uses its trigger up.
class Animator : public MonoBehaviour {
public:
    Animator();
    ~Animator() override;

    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    /// 0 when unset.
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { _ints[std::string(name)] = value; }
    /// 0 when unset.
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { _bools[std::string(name)] = value; }
    /// False when unset.
    bool GetBool(std::string_view name) const;
    /// Sets a trigger and records it.
    void SetTrigger(std::string_view name);
    /// Clears a trigger.
    void ResetTrigger(std::string_view name) {
        if (const auto it = _triggers.find(name); it != _triggers.end()) _triggers.erase(it);
    }
    /// True while a trigger is set.
    bool IsTriggerSet(std::string_view name) const { return _triggers.find(name) != _triggers.end(); }
    /// Clears a set trigger and returns whether it was set (what a transition would do).
    bool ConsumeTrigger(std::string_view name);
    /// Every SetTrigger call in order.
    const std::vector<std::string>& TriggerLog() const { return _log; }

    /// Plays a state on a layer from normalizedTime (of the clip's length, with a controller on layer 0).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    /// The state a layer plays ("" when none).
    std::string CurrentState(int layer = 0) const;
    /// Normalised time at which the layer's state was started.
    float StateStartTime(int layer = 0) const;
    /// Seconds into the clip of the state playing on layer 0 (wrapped for a loop, held at the end otherwise).
    float StateTime() const { return _time; }
    /// True while the state on layer 0 plays a clip that has not ended (a loop never ends).
    bool IsPlaying() const;
    /// Weight of a layer (layer 0 is always 1).
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    /// Playback speed multiplier.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    /// Forgets parameters and states (as after re-binding to a new hierarchy); animated objects go back to their
    /// bound poses and are found again.
    void Rebind();

    /// The states, transitions and clips played (none: a parameter model only).
    const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    /// Advances playback by seconds (what each frame does with its scaled time times Speed).
    void Advance(float seconds);

    /// True when the animator has an avatar (humanoid bones).
    bool IsHuman() const { return !_humanBones.empty(); }
    /// The transform of a humanoid bone; null when the avatar does not map it.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    /// The avatar's bones.
    const std::vector<HumanBone>& HumanBones() const { return _humanBones; }
    void SetHumanBones(std::vector<HumanBone> bones);
    /// How far (0..1) a limb's end is pulled to its goal position.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = weight; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    /// How far (0..1) a limb's end bone is turned to its goal rotation.
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = weight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    /// A goal's world position and rotation.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    /// How far (0..1) the head turns to face the look-at point.
    void SetLookAtWeight(float weight) { _lookAtWeight = weight; }
    float GetLookAtWeight() const { return _lookAtWeight; }
    /// The world point the head looks at.
    void SetLookAtPosition(Vector3 position) { _lookAtPosition = position; }
    Vector3 GetLookAtPosition() const { return _lookAtPosition; }

    void OnFrame() override;

private:
    friend struct RecordFields<Animator>;  // serialized fields, listed where the type registers

    struct LayerState {
        std::string state;
        float startTime = 0.0f;
        float weight = 0.0f;
    };
    // One curve bound to the transform it moves.
    struct BoundCurve {
        const TransformCurve* curve = nullptr;
        int target = -1;  // index into _targets
    };
    // An object some clip moves, with its pose when bound and the pose at the start of a fade.
    struct Target {
        Ref<Transform> transform;
        Vector3 position, scale;
        Quaternion rotation;
        Vector3 fadePosition, fadeScale;
        Quaternion fadeRotation;
    };
    struct BoundState {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<BoundCurve> curves;
    };

    struct IKGoal {
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        Vector3 position;
        Quaternion rotation = Quaternion::Identity();
    };
    IKGoal& Goal(AvatarIKGoal goal) { return _goals[static_cast<int>(goal) & 3]; }
    const IKGoal& Goal(AvatarIKGoal goal) const { return _goals[static_cast<int>(goal) & 3]; }
    void RunIK();
    void SolveLimb(AvatarIKGoal goal, HumanBodyBones upper, HumanBodyBones middle, HumanBodyBones end, Vector3 hint);

    void Bind();
    int IndexOf(std::string_view state) const;
    void Enter(int state, float time);
    void CheckTransitions();
    void ApplyPose();

    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    std::map<std::string, bool, std::less<>> _bools;
    std::set<std::string, std::less<>> _triggers;
    std::vector<std::string> _log;
    std::map<int, LayerState> _layers;
    float _speed = 1.0f;

    std::shared_ptr<AnimatorController> _controller;
    bool _bound = false;
    std::vector<BoundState> _states;  // parallel to the controller's states
    std::vector<Target> _targets;
    int _state = -1;
    float _time = 0.0f;
    float _fade = 0.0f, _fadeLength = 0.0f;  // seconds into the fade and its length
    bool _fading = false;

    std::vector<HumanBone> _humanBones;
    IKGoal _goals[4];
    float _lookAtWeight = 0.0f;
    Vector3 _lookAtPosition;
    std::vector<std::pair<Ref<Transform>, Quaternion>> _ikRestPose;  ///< limb and head bones, local rotations
    bool _ikRestCaptured = false;
    std::vector<IAnimatorIK*> _ikHandlers;  ///< scratch of RunIK
};

}  // namespace engine
