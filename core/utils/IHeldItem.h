#pragma once

namespace Game::Utils {

/// Grab state the game core reads without depending on the VR framework; the framework's Grabbable implements it.
class IHeldItem {
public:
    virtual ~IHeldItem() = default;
    /// True while a hand or tool holds the item.
    virtual bool BeingHeld() const = 0;
};

}  // namespace Game::Utils
