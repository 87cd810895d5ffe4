#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/events/Event.h"
#include "mobile/input/ControlState.h"
#include "mobile/ui/BaseSideButton.h"

namespace Game::Mobile {

class MobilePlayerHands;

/// A HUD side button that makes the phone player's hands hit; shown exactly in SceneMode.
class BaseHitButton : public BaseSideButton {
public:
    /// The phone player's hands (null without a player or hands).
    static MobilePlayerHands* PlayerHands();

    void OnStarted() override;
    virtual void DoHit() = 0;

protected:
    BaseHitButton() = default;

private:
    engine::ScopedSubscription _controlState;
};

/// Punches with the next hand.
class PunchButton final : public BaseHitButton {
public:
    void DoHit() override;
};

/// Slaps with the next hand.
class SlapButton final : public BaseHitButton {
public:
    void DoHit() override;
};

}  // namespace Game::Mobile
