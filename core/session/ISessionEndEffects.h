#pragma once

namespace Game {

/// The effects shown after a perfect session (the customer work implements it; the background sphere calls it).
class ISessionEndEffects {
public:
    virtual ~ISessionEndEffects() = default;
    virtual void Show() = 0;
};

}  // namespace Game
