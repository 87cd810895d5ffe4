#pragma once

#include "core/utils/detail/TypeName.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

/// Scene-component singleton found or created on demand.
template <class T>
class SingletonRuntime : public engine::MonoBehaviour {
public:
    /// The instance: the cached one, else the first active T in the loaded scenes, else a new object named after T
    /// with a T on it (kept across scene loads when KeepAcrossScenes says so).
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        if (T* found = engine::Object::FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        T* created = nullptr;
        engine::GameObject* object = nullptr;
        {
            // Registered before its OnCreated runs, so OnCreated may use Instance() without making a second one.
            engine::ConstructionScope construction;
            object = engine::GameObject::Create(Quendal::Utils::detail::TypeFullName<T>());
            created = object->AddComponent<T>();
            _instance = created;
        }
        if (created && !created->IsDestroyed() && created->KeepAcrossScenes())
            engine::Object::DontDestroyOnLoad(object);
        return _instance.Get();
    }

    /// Whether an object made by Instance survives scene loads (false here).
    virtual bool KeepAcrossScenes() const { return false; }
    /// Runs once when the component is created: right after Instance makes it, or at its own creation when it was
    /// placed in a scene.
    void OnCreated() override {}

private:
    inline static engine::Ref<T> _instance;
};

namespace Quendal::Utils {
using ::SingletonRuntime;
}
