#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game::Mobile {

/// Marks a UI element for the touch input: with forceLockInput its area is lock UI (fingers starting there never
/// reach the world); with forceIgnoreUI as well the area counts as no UI at all; without forceLockInput it has no
/// effect.
class LockUI final : public engine::MonoBehaviour {
public:
    bool forceIgnoreUI = false;
    bool forceLockInput = true;

    bool ForceIgnoreUI() const { return forceIgnoreUI; }
    void SetForceIgnoreUI(bool value) { forceIgnoreUI = value; }
    bool ForceLockInput() const { return forceLockInput; }
    void SetForceLockInput(bool value) { forceLockInput = value; }

    ENGINE_FIELDS(LockUI, forceIgnoreUI, forceLockInput)
};

}  // namespace Game::Mobile
