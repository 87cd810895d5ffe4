#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "mobile/tools/MobileActiveTool.h"

namespace Game {
class BaseHapticComponent;
}

namespace Voq {
class GrabbableSceneEvents;
}

namespace Game::Mobile {

/// A phone tool that works through the headset tools' trigger events: turning on raises the trigger-down of its
/// scene events (a continuous tool raises a trigger-up first, so every repeat is a fresh press) and turning off
/// raises the trigger-up, so the effect components wired there need no phone code.
class GrabbableActiveTool : public MobileActiveTool {
public:
    engine::Ref<Voq::GrabbableSceneEvents> grabbableEvents;  ///< null: the one on the tool's object
    bool useHaptic = false;
    engine::Ref<BaseHapticComponent> workHaptic;  ///< played while the tool works

    Voq::GrabbableSceneEvents* GrabbableEvents() const;
    void OnTurnOn() override;
    void OnTurnOff() override;

    ENGINE_FIELDS_WITH_BASE(GrabbableActiveTool, MobileActiveTool, grabbableEvents, useHaptic, workHaptic)
};

}  // namespace Game::Mobile
