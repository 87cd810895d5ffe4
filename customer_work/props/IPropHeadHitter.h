#pragma once

namespace Game {

/// A part of a prop that can hit the customer's head (the phone edition's head hitters implement it); the prop
/// switches its hitters on and off.
class IPropHeadHitter {
public:
    virtual ~IPropHeadHitter() = default;
    virtual void SetHitterActive(bool isActive) = 0;
};

}  // namespace Game
