#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

/// An animator as a state model: parameters (float, int, bool, trigger), layer weights, the state each layer
/// plays and the speed. Without authored state machines, triggers stay set until reset or consumed, and the
/// log of triggers lets tests check what game code asked for.
class Animator : public Behaviour {
public:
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
    void ResetTrigger(std::string_view name) { _triggers.erase(std::string(name)); }
    /// True while a trigger is set.
    bool IsTriggerSet(std::string_view name) const { return _triggers.count(std::string(name)) != 0; }
    /// Clears a set trigger and returns whether it was set (what a transition would do).
    bool ConsumeTrigger(std::string_view name);
    /// Every SetTrigger call in order.
    const std::vector<std::string>& TriggerLog() const { return _log; }

    /// Plays a state on a layer from normalizedTime.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    /// The state a layer plays ("" when none).
    std::string CurrentState(int layer = 0) const;
    /// Normalised time at which the layer's state was started.
    float StateStartTime(int layer = 0) const;
    /// Weight of a layer (layer 0 is always 1).
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    /// Playback speed multiplier.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    /// Forgets parameters and states (as after re-binding to a new hierarchy).
    void Rebind();

private:
    struct LayerState {
        std::string state;
        float startTime = 0.0f;
        float weight = 0.0f;
    };
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    std::map<std::string, bool, std::less<>> _bools;
    std::set<std::string, std::less<>> _triggers;
    std::vector<std::string> _log;
    std::map<int, LayerState> _layers;
    float _speed = 1.0f;
};

}  // namespace engine
