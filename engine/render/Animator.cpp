/*
 * Plays the clips of a controller's states on a hierarchy of transforms, then bends limbs and
 * turns the head towards IK goals. Each frame OnFrame runs Advance, which binds clips to
 * transforms once, takes at most one transition, moves the clock and writes the pose; RunIK then
 * works on top of that pose. Bind records every animated transform once in _targets, with the pose
 * found at that moment, and fades and resets return to this bound pose. _states runs parallel to
 * the controller's states, so _state indexes both and the controller's list must keep its size and
 * order while bound.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/SafeCall.h"
#include "engine/io/Log.h"
#include "engine/render/MeshResources.h"

namespace engine {

Animator::Animator() = default;
Animator::~Animator() = default;

// A parameter that was never set reads as zero, and the integer and bool getters follow the same
// rule.
float Animator::GetFloat(std::string_view name) const {
    const auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}
int Animator::GetInteger(std::string_view name) const {
    const auto it = _ints.find(name);
    return it == _ints.end() ? 0 : it->second;
}
bool Animator::GetBool(std::string_view name) const {
    const auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    _triggers.emplace(name);
    // The log keeps the name even after the trigger is consumed or Rebind clears it.
    _log.emplace_back(name);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    const auto it = _triggers.find(name);
    if (it == _triggers.end()) return false;
    _triggers.erase(it);
    return true;
}

// Records the state name and start time for whichever layer is given, but only layer 0 with a
// controller drives transforms. The pose is applied at once, without waiting for the next frame.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    auto& l = _layers[layer];
    l.state = std::string(state);
    l.startTime = normalizedTime;
    if (layer != 0 || !_controller) return;
    // Enter needs the bound states and targets, and Play may come before the first frame.
    Bind();
    const int index = IndexOf(state);
    // With an unknown name the state already running keeps driving the pose.
    if (index < 0) {
        Log::Warning("Animator has no state \"" + std::string(state) + "\"", this);
        return;
    }
    const auto& clip = _states[static_cast<std::size_t>(index)].clip;
    // Converts the share of the clip to seconds: 0.25 of a 2 second clip starts at 0.5.
    Enter(index, clip ? normalizedTime * clip->Length() : 0.0f);
    // Written again because Enter resets the start time of layer 0 to zero.
    l.startTime = normalizedTime;
}

std::string Animator::CurrentState(int layer) const {
    const auto it = _layers.find(layer);
    return it == _layers.end() ? std::string() : it->second.state;
}

float Animator::StateStartTime(int layer) const {
    const auto it = _layers.find(layer);
    return it == _layers.end() ? 0.0f : it->second.startTime;
}

bool Animator::IsPlaying() const {
    if (!_controller || _state < 0) return false;
    const auto& state = _controller->states[static_cast<std::size_t>(_state)];
    const auto& clip = _states[static_cast<std::size_t>(_state)].clip;
    // A looping state with a clip counts as playing without end, others until the time reaches the
    // clip's length. A state without a clip never does.
    return clip && (state.loop || _time < clip->Length());
}

float Animator::GetLayerWeight(int layer) const {
    if (layer == 0) return 1.0f;
    const auto it = _layers.find(layer);
    return it == _layers.end() ? 0.0f : it->second.weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer == 0) return;  // the base layer always weighs 1
    _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Forgets parameters, layer states and the binding, but keeps layer weights and the controller.
// The next Bind starts afresh, and Advance then enters the default state again.
void Animator::Rebind() {
    _floats.clear();
    _ints.clear();
    _bools.clear();
    _triggers.clear();
    for (auto& [k, l] : _layers) {
        l.state.clear();
        l.startTime = 0.0f;
    }
    // Has to happen before _targets is cleared: otherwise the next Bind would take a half-played
    // pose for the bound pose.
    for (const Target& target : _targets)
        if (Transform* t = target.transform.Get()) {
            t->SetLocalPositionAndRotation(target.position, target.rotation);
            t->SetLocalScale(target.scale);
        }
    _bound = false;
    _states.clear();
    _targets.clear();
    _state = -1;
    _time = 0.0f;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    if (controller == _controller) return;
    // Runs while the old controller is still set, as state indices and bound curves refer to it.
    // It also clears parameters, so those meant for the new controller must be set after this
    // call.
    Rebind();
    _controller = std::move(controller);
}

void Animator::Bind() {
    if (_bound || !_controller) return;
    // Set before loading, so a model that fails to load is not tried again on every frame.
    _bound = true;
    std::shared_ptr<Model> model;
    if (!_controller->clips.empty()) model = Resources::Load<Model>(_controller->clips);  // a failure is logged
    Transform* root = GetTransform();
    _states.resize(_controller->states.size());
    for (std::size_t s = 0; s < _controller->states.size(); ++s) {
        const AnimatorState& state = _controller->states[s];
        BoundState& bound = _states[s];
        // A clip given directly as motion wins over one looked up by name in the model.
        bound.clip = state.motion;
        if (!bound.clip && model && !state.clip.empty()) {
            bound.clip = model->FindAnimation(state.clip);
            if (!bound.clip)
                Log::Warning("Animator state \"" + state.name + "\": \"" + _controller->clips + "\" has no clip \"" +
                                     state.clip + "\"",
                             this);
        }
        // The slot stays in place without a clip, which keeps the indices in step with the
        // controller.
        if (!bound.clip) continue;
        for (const TransformCurve& curve : bound.clip->Curves()) {
            // A clip shared by customers of different builds names parts some of them lack: those curves rest.
            Transform* transform = curve.path.empty() ? root : root->Find(curve.path);
            if (!transform || !curve.IsValid()) continue;
            // Curves of several properties and states can move one transform; they share a single
            // target, so its bound pose is captured once.
            auto it = std::find_if(_targets.begin(), _targets.end(),
                                   [transform](const Target& t) { return t.transform.Get() == transform; });
            if (it == _targets.end()) {
                Target target;
                target.transform = transform;
                target.position = target.fadePosition = transform->LocalPosition();
                target.rotation = target.fadeRotation = transform->LocalRotation();
                target.scale = target.fadeScale = transform->LocalScale();
                _targets.push_back(target);
                it = _targets.end() - 1;
            }
            // Stores an index and not a pointer to the target, because _targets may still grow and
            // move its elements.
            bound.curves.push_back({&curve, static_cast<int>(it - _targets.begin())});
        }
    }
}

// Makes a state current and poses it at once. The state index must be valid and Bind must have
// run. With a fade the first pose has weight 0 and so equals the pose found; the later steps of
// Advance blend from there.
void Animator::Enter(int state, float time) {
    _state = state;
    _time = time;
    const AnimatorState& authored = _controller->states[static_cast<std::size_t>(state)];
    _layers[0].state = authored.name;
    _layers[0].startTime = 0.0f;
    _fadeLength = std::max(0.0f, authored.fadeIn);
    _fade = 0.0f;
    _fading = _fadeLength > 0.0f;
    for (Target& target : _targets) {
        Transform* t = target.transform.Get();
        if (!t) continue;
        // A fade starts from the pose found; without one every animated object starts from its bound pose.
        target.fadePosition = _fadeLength > 0.0f ? t->LocalPosition() : target.position;
        target.fadeRotation = _fadeLength > 0.0f ? t->LocalRotation() : target.rotation;
        target.fadeScale = _fadeLength > 0.0f ? t->LocalScale() : target.scale;
        // Without this reset, parts moved by the previous clip but not by the new one would stay
        // where that clip left them.
        if (_fadeLength <= 0.0f) {
            t->SetLocalPositionAndRotation(target.position, target.rotation);
            t->SetLocalScale(target.scale);
        }
    }
    ApplyPose();
}

int Animator::IndexOf(std::string_view state) const {
    const AnimatorState* found = _controller ? _controller->FindState(state) : nullptr;
    // The distance from the start of the states array is the index; -1 stands for no controller or
    // an unknown name.
    return found ? static_cast<int>(found - _controller->states.data()) : -1;
}

// Takes the first transition in list order whose conditions all hold, then stops. An empty from
// matches whatever state is current, and a transition with both a bool and a trigger needs both.
void Animator::CheckTransitions() {
    for (const AnimatorTransition& transition : _controller->transitions) {
        const bool fromHere =
                transition.from.empty() ||
                (_state >= 0 && transition.from == _controller->states[static_cast<std::size_t>(_state)].name);
        if (!fromHere) continue;
        if (!transition.boolParameter.empty() && GetBool(transition.boolParameter) != transition.boolValue) continue;
        if (transition.trigger.empty()) {
            if (transition.boolParameter.empty()) continue;  // no condition: never taken
            // A bool stays true from frame to frame, so without this check the target state would
            // restart every frame. A trigger is used up when taken and may therefore restart the
            // current state.
            if (_state >= 0 && _controller->states[static_cast<std::size_t>(_state)].name == transition.to) continue;
        } else if (!IsTriggerSet(transition.trigger)) {
            continue;
        }
        const int to = IndexOf(transition.to);
        if (to < 0) continue;
        // Consumed only once the target state is known to exist, so a transition with an unknown
        // target leaves the trigger for later ones in the list.
        if (!transition.trigger.empty()) ConsumeTrigger(transition.trigger);
        Enter(to, 0.0f);
        return;
    }
}

void Animator::Advance(float seconds) {
    if (!_controller) return;
    Bind();
    if (_state < 0)
        if (const int first = IndexOf(_controller->defaultState); first >= 0) Enter(first, 0.0f);
    // Comes before the time step, so a state entered here already moves forward in this frame.
    CheckTransitions();
    if (_state < 0) return;
    const AnimatorState& state = _controller->states[static_cast<std::size_t>(_state)];
    const auto& clip = _states[static_cast<std::size_t>(_state)].clip;
    const float step = seconds * state.speed;
    _time += step;
    // The fade counts the size of the step, so it also completes when the speed is negative.
    _fade += std::abs(step);
    const float length = clip ? clip->Length() : 0.0f;
    if (state.loop) {
        // The double fmod also wraps backward play: with length 2 and time -0.25, fmod gives
        // -0.25, adding 2 gives 1.75, and the outer fmod keeps it below the length.
        _time = length > 0.0f ? std::fmod(std::fmod(_time, length) + length, length) : 0.0f;
    } else if (_time >= length) {
        // A state without a clip has length 0, so it moves on to its next state at the first
        // forward step.
        if (const int next = state.next.empty() ? -1 : IndexOf(state.next); next >= 0) {
            // The time past the end carries into the next state, so frames stay exact.
            const float over = _time - length;
            const auto& nextClip = _states[static_cast<std::size_t>(next)].clip;
            const float nextLength = nextClip ? nextClip->Length() : 0.0f;
            const bool loops = _controller->states[static_cast<std::size_t>(next)].loop;
            Enter(next, 0.0f);
            // With 0.7 seconds over and a looping next clip of 0.5, play starts at 0.2; a clip
            // that does not loop stops at its end. At most one state is passed per call.
            _time = loops && nextLength > 0.0f ? std::fmod(over, nextLength) : std::min(over, nextLength);
            // Enter set the fade to zero and posed the start of the clip, so the carried time is
            // added to both clocks and the pose is written again.
            _fade = over;
            ApplyPose();
            return;
        }
        // With no next state, the last pose is held.
        _time = length;
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    if (_state < 0) return;
    // A fade of 0.4 seconds that has run for 0.1 gives a weight of 0.25; without a fade the clip
    // has full weight.
    const float w = _fadeLength > 0.0f ? std::min(1.0f, _fade / _fadeLength) : 1.0f;
    if (_fading) {
        // What the new clip does not move fades back to its bound pose.
        for (Target& target : _targets)
            if (Transform* t = target.transform.Get()) {
                t->SetLocalPositionAndRotation(Vector3::LerpUnclamped(target.fadePosition, target.position, w),
                                               Quaternion::Slerp(target.fadeRotation, target.rotation, w));
                t->SetLocalScale(Vector3::LerpUnclamped(target.fadeScale, target.scale, w));
            }
        // The pass with weight 1 still runs and lands on the bound pose. After it, transforms
        // without a curve in this clip are no longer written, so other code can move them.
        _fading = w < 1.0f;
    }
    // Runs after the fade loop, so a property with a curve overwrites the value written there.
    for (const BoundCurve& bound : _states[static_cast<std::size_t>(_state)].curves) {
        Target& target = _targets[static_cast<std::size_t>(bound.target)];
        Transform* t = target.transform.Get();
        if (!t) continue;
        const Vector4 v = bound.curve->Sample(_time);
        switch (bound.curve->property) {
            case TransformCurve::Property::LocalPosition:
                t->SetLocalPosition(Vector3::LerpUnclamped(target.fadePosition, Vector3(v.x, v.y, v.z), w));
                break;
            case TransformCurve::Property::LocalRotation:
                t->SetLocalRotation(Quaternion::Slerp(target.fadeRotation, Quaternion(v.x, v.y, v.z, v.w), w));
                break;
            case TransformCurve::Property::LocalScale:
                t->SetLocalScale(Vector3::LerpUnclamped(target.fadeScale, Vector3(v.x, v.y, v.z), w));
                break;
        }
    }
}

void Animator::OnFrame() {
    // The clip pose is written first, since IK starts from it. Bones without a controller still
    // get IK.
    if (_controller) Advance(Time::DeltaTime() * _speed);
    if (!_humanBones.empty()) RunIK();
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    for (const HumanBone& b : _humanBones)
        if (b.bone == bone) return b.transform.Get();
    return nullptr;
}

void Animator::SetHumanBones(std::vector<HumanBone> bones) {
    _humanBones = std::move(bones);
    _ikRestPose.clear();
    // Rotations remembered for the old bones do not fit the new ones, so the next RunIK captures
    // them again.
    _ikRestCaptured = false;
}

void Animator::RunIK() {
    using B = HumanBodyBones;
    GetGameObject()->GetComponents(_ikHandlers);
    // With no handler the bones are left as the clip posed them, and goals set earlier have no
    // effect.
    if (_ikHandlers.empty()) return;
    if (!_ikRestCaptured) {
        _ikRestCaptured = true;
        for (B bone : {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, B::RightUpperArm, B::RightLowerArm, B::RightHand,
                       B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot,
                       B::Head}) {
            Transform* t = GetBoneTransform(bone);
            // A bone a clip moves gets its pose from the clip every frame.
            const bool animated = std::any_of(_targets.begin(), _targets.end(),
                                              [t](const Target& target) { return target.transform.Get() == t; });
            if (t && !animated) _ikRestPose.emplace_back(t, t->LocalRotation());
        }
    }
    // IK below turns these bones, and no clip sets them back; without this each frame would start
    // from the last frame's result and the turns would add up.
    for (const auto& [bone, rotation] : _ikRestPose)
        if (Transform* t = bone.Get()) t->SetLocalRotation(rotation);
    // Handlers run before the limbs are solved, so goals they set count in the same frame.
    for (IAnimatorIK* handler : _ikHandlers)
        SafeCall(dynamic_cast<const Object*>(handler), [handler] { handler->OnAnimatorIK(0); });

    // Elbows bend back and knees forward when a limb starts out straight.
    const Vector3 forward = GetTransform()->Forward();
    SolveLimb(AvatarIKGoal::LeftHand, B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, -forward);
    SolveLimb(AvatarIKGoal::RightHand, B::RightUpperArm, B::RightLowerArm, B::RightHand, -forward);
    SolveLimb(AvatarIKGoal::LeftFoot, B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, forward);
    SolveLimb(AvatarIKGoal::RightFoot, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, forward);
    if (Transform* head = GetBoneTransform(B::Head); head && _lookAtWeight > 0.0f) {
        const Vector3 toTarget = _lookAtPosition - head->Position();
        // A target at the head's own position gives no direction to turn to, so the head is left
        // alone.
        if (toTarget.Magnitude() > TwoBoneIK::kEpsilon)
            TwoBoneIK::Orient(*head, Quaternion::FromToRotation(head->Forward(), toTarget) * head->Rotation(),
                              _lookAtWeight);
    }
}

void Animator::SolveLimb(AvatarIKGoal goal, HumanBodyBones upper, HumanBodyBones middle, HumanBodyBones end,
                         Vector3 hint) {
    const IKGoal& g = Goal(goal);
    Transform* a = GetBoneTransform(upper);
    Transform* b = GetBoneTransform(middle);
    Transform* c = GetBoneTransform(end);
    // A limb with a missing bone is skipped, while the others are still solved.
    if (!a || !b || !c) return;
    TwoBoneIK::Solve(*a, *b, *c, g.position, g.positionWeight, hint);
    // Comes after Solve, because turning the upper bones carries the hand or foot with them and
    // would spoil a rotation set earlier.
    TwoBoneIK::Orient(*c, g.rotation, g.rotationWeight);
}

}  // namespace engine
