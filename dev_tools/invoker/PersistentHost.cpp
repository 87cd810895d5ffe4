/*
 * Hands out a single host component through a static pointer that Instance() fills on demand and
 * OnDestroyed() clears.
 */
#include "dev_tools/invoker/PersistentHost.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace DevTools {

PersistentHost* PersistentHost::Instance() {
    if (!engine::Engine::Current()) return nullptr;
    if (_instance) return _instance;
    engine::GameObject* host = engine::GameObject::Create("PersistentHost");
    engine::Object::DontDestroyOnLoad(host);
    _instance = host->AddComponent<PersistentHost>();
    return _instance;
}

void PersistentHost::OnDestroyed() {
    // The destruction of some other instance must not clear the pointer.
    if (_instance == this) _instance = nullptr;
}

}  // namespace DevTools
