#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace DevTools::RemoteData {

/// Find-or-create scene singleton of a developer-tools entry point T (T derives SingletonComponent<T>).
/// Main thread only.
template <class T>
class SingletonComponent : public engine::MonoBehaviour {
public:
    bool DontDestroy = false;  ///< authored: keep the object across scene loads

    /// The registered instance: found in the loaded scenes or made on a new object named after T, initialised
    /// once, then returned.
    static T* Instance() {
        T* instance = Registered().Get();
        if (!instance) {
            instance = engine::Object::FindObjectOfType<T>();
            if (!instance) {
                auto* object = engine::GameObject::Create(ShortTypeName());
                instance = object->template AddComponent<T>();
            }
            Registered() = instance;
        }
        auto* base = static_cast<SingletonComponent<T>*>(instance);
        if (!base->_initialized) {
            base->_initialized = true;
            base->Initialize();
        }
        return instance;
    }

    /// True once Initialize has run.
    bool IsInitialized() const { return _initialized; }

    void OnCreated() override {
        if (DontDestroy) engine::Object::DontDestroyOnLoad(GetGameObject());
        T* registered = Registered().Get();
        if (registered && registered != static_cast<T*>(this)) engine::Object::Destroy(GetGameObject());
    }

protected:
    /// Runs once, from the first Instance() call that reaches this object.
    virtual void Initialize() {}

private:
    static engine::Ref<T>& Registered() {
        static engine::Ref<T> instance;
        return instance;
    }
    static std::string ShortTypeName() {
        std::string name = engine::TypeName<T>();
        const auto colon = name.rfind(':');
        return colon == std::string::npos ? name : name.substr(colon + 1);
    }

    bool _initialized = false;
};

}  // namespace DevTools::RemoteData
