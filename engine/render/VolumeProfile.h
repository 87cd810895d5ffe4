#pragma once

#include <memory>
#include <vector>

namespace engine {

/// One effect of a post-processing profile (a colour adjustment, ...); `active` switches it without removing it.
class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;
    bool active = true;
};

/// A value of an effect that takes part in blending only while its override flag is set.
template <class T>
struct VolumeParameter {
    T value{};
    bool overrideState = false;

    /// Sets the value and marks it overridden.
    void Override(T newValue) {
        value = newValue;
        overrideState = true;
    }
};

/// A set of post-processing effects, shared by the volumes that use it; at most one effect of each type.
class VolumeProfile {
public:
    /// The effect of type T, or null.
    template <class T>
    T* TryGet() const {
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    /// The effect of type T, added when missing.
    template <class T>
    T& Add() {
        if (T* found = TryGet<T>()) return *found;
        _components.push_back(std::make_unique<T>());
        return static_cast<T&>(*_components.back());
    }
    const std::vector<std::unique_ptr<VolumeComponent>>& Components() const { return _components; }

private:
    std::vector<std::unique_ptr<VolumeComponent>> _components;
};

}  // namespace engine
