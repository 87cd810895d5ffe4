#pragma once

#include "engine/content/JsonMapper.h"
#include "mobile/tools/GrabbableActiveTool.h"

namespace Game::Mobile {

/// A phone tool with an authored object shown only while it works (the brush's paint).
class BrushActiveTool final : public GrabbableActiveTool {
public:
    engine::Ref<engine::GameObject> paints;

    void OnTurnOn() override;
    void OnTurnOff() override;

    ENGINE_FIELDS_WITH_BASE(BrushActiveTool, GrabbableActiveTool, paints)
};

}  // namespace Game::Mobile
