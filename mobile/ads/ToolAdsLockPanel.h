#pragma once

#include "core/session/GameTool.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game::Mobile {

/// The rewarded-unlock panel below a tool: bound to its tool, shown while the tool is locked behind an
/// advertisement.
class ToolAdsLockPanel final : public engine::MonoBehaviour, public IToolAdsLockPanel {
public:
    void Init(GameTool& parentTool) override { _tool = &parentTool; }
    GameTool* Tool() const { return _tool.Get(); }
    bool IsLocked() const { return _locked; }
    void SetLocked(bool locked) { _locked = locked; }

private:
    engine::Ref<GameTool> _tool;
    bool _locked = false;
};

}  // namespace Game::Mobile
