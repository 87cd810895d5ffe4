#pragma once

#include <string>

#include "customer_work/props/PropSlotBase.h"

namespace Game {

/// A display stand: at initialisation it renames its props ("Stand-" + name) and shows and snaps them all (or
/// hides them all).
class PropSlot : public PropSlotBase {
public:
    std::string propsPrefix = "Stand";
    bool socketChildByDefault = true;

    /// Once: Init under its own transform, then shows every allowed prop or hides them all.
    void Initialize();
    /// Enables or disables the grabbable of the item the zone holds, if any.
    void SetGrabbable(bool isGrabbable);
    /// "name: mask".
    std::string ToString();

    void OnStarted() override { Initialize(); }

    ENGINE_FIELDS_WITH_BASE(PropSlot, PropSlotBase, propsPrefix, socketChildByDefault)
};

}  // namespace Game
