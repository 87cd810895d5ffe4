#pragma once

#include <string>

#include "core/utils/detail/TypeName.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/io/Log.h"

namespace Quendal::Utils {

/// Base of the scene-resident managers: the first T to be created registers itself as the one instance; a later
/// one logs an error and stays alive, unregistered (it never takes over, even once the first is gone).
template <class T>
class Singleton : public engine::MonoBehaviour {
public:
    /// The registered instance, or nullptr.
    static T* Instance() { return _instance.Get(); }
    /// True while the registered instance exists and is not destroyed.
    static bool IsInitialized() { return static_cast<bool>(_instance); }

    /// Registers this object unless another live instance is registered. Overrides call this first.
    void OnCreated() override {
        if (_instance) {
            engine::Log::Error(
                    "Trying to instantiate a second instance of singleton class " + detail::TypeFullName<T>(), this);
            return;
        }
        _instance = static_cast<T*>(this);
    }
    /// Clears the registration when this object is the registered one.
    void OnDestroyed() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }

private:
    inline static engine::Ref<T> _instance;  // reads as null once the instance is destroyed, also across engines
};

}  // namespace Quendal::Utils
