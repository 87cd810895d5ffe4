#pragma once

#include "core/session/GameTool.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq {
class Grabbable;
}

namespace Game::Mobile {

class AdsLockPanel;

/// The rewarded-unlock panel below a premium tool that is ready to claim: while locked the tool cannot be taken, and a
/// granted advertisement stores the tool as claimed.
class ToolAdsLockPanel final : public engine::MonoBehaviour, public IToolAdsLockPanel {
public:
    static constexpr const char* AdsPlacement = "rewarded.premium_unlocked";

    /// Binds the panel to its tool and to the lock plate on its own object (none: only the locked flag is kept).
    void Init(GameTool& parentTool) override;
    GameTool* Tool() const { return _parentTool.Get(); }
    bool IsLocked() const;
    /// Locks or unlocks the plate (the tool placed in the scene).
    void SetLocked(bool isLocked);

    void OnLock();
    void OnUnlock();
    void OnFocusEnter();
    void OnClicked();

private:
    Voq::Grabbable* ToolGrabbable();

    engine::Ref<GameTool> _parentTool;
    engine::Ref<AdsLockPanel> _lockPanel;
    engine::Ref<Voq::Grabbable> _grabbable;
    bool _grabbableLooked = false;
    bool _locked = false;
};

}  // namespace Game::Mobile
