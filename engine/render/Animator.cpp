#include "engine/render/Animator.h"

#include <algorithm>

namespace engine {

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
    _log.emplace_back(name);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    const auto it = _triggers.find(name);
    if (it == _triggers.end()) return false;
    _triggers.erase(it);
    return true;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    auto& l = _layers[layer];
    l.state = std::string(state);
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

float Animator::GetLayerWeight(int layer) const {
    if (layer == 0) return 1.0f;
    const auto it = _layers.find(layer);
    return it == _layers.end() ? 0.0f : it->second.weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer == 0) return;  // the base layer always weighs 1
    _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::Rebind() {
    _floats.clear();
    _ints.clear();
    _bools.clear();
    _triggers.clear();
    for (auto& [k, l] : _layers) {
        l.state.clear();
        l.startTime = 0.0f;
    }
}

}  // namespace engine
