#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/routine/Routine.h"

namespace Game {

/// The group of the mixed-reality switch and the languages: hidden once the game is ready, as this edition
/// offers neither.
class OptionalSettingsPanel : public engine::MonoBehaviour {
public:
    bool IsShowPanel() const { return false; }
    bool IsShowMrMode() const { return false; }
    bool IsShowLanguages() const { return false; }

    void OnEnabled() override { StartCoroutine(HideWhenReady()); }

private:
    engine::Routine HideWhenReady();
};

/// The device's advertising-id text: hides itself whenever it is enabled.
class DeviceIdfaText : public engine::MonoBehaviour {
public:
    void OnEnabled() override;
};

}  // namespace Game
