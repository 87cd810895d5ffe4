#pragma once

#include "engine/content/JsonMapper.h"
#include "mobile/tools/GrabbableActiveTool.h"

namespace Game::Mobile {

class RazorSFX;

/// The razor: its paint object shows while it works, and its shaving sound follows its speed.
class RazorActiveTool final : public GrabbableActiveTool {
public:
    engine::Ref<engine::GameObject> paints;
    engine::Ref<RazorSFX> shaveSfx;

    void OnTurnOn() override;
    void OnTurnOff() override;

    ENGINE_FIELDS_WITH_BASE(RazorActiveTool, GrabbableActiveTool, paints, shaveSfx)
};

}  // namespace Game::Mobile
