#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace DevTools {

/// Flips a scene object's own active flag; its own object when no target is set.
class DebugToggleSceneObjectActive final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> targetObj;

    void OnStarted() override {
        if (!targetObj) targetObj = GetGameObject();
    }
    void Toggle() {
        engine::GameObject* target = targetObj ? targetObj.Get() : GetGameObject();
        target->SetActive(!target->ActiveSelf());
    }

    ENGINE_FIELDS(DebugToggleSceneObjectActive, targetObj)
};

/// Flips its own object's active flag.
class DebugToggleObjectActive final : public engine::MonoBehaviour {
public:
    void Toggle() { GetGameObject()->SetActive(!GetGameObject()->ActiveSelf()); }
};

}  // namespace DevTools
