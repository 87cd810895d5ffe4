/*
 * Sets up a display stand once, from the props below its own transform, and then either snaps them
 * all in or hides them.
 */
#include "customer_work/props/PropSlot.h"

#include "customer_work/props/PropSnapZone.h"
#include "engine/content/EnumNames.h"
#include "engine/core/GameObject.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {

void PropSlot::Initialize() {
    if (Initialized()) return;
    // Has to come first: it fills the zone's mask that AllowedPropIDs() hands to ShowProps.
    Init(GetTransform(), propsPrefix);
    if (socketChildByDefault)
        ShowProps(AllowedPropIDs(), false);
    else
        DisableAllProps();
}

void PropSlot::SetGrabbable(bool isGrabbable) {
    if (Voq::Grabbable* held = SnapZone()->HeldItem.Get()) held->SetEnabled(isGrabbable);
}

std::string PropSlot::ToString() {
    const PropID mask = AllowedPropIDs();
    // A mask that has no name is printed as its number.
    auto name = engine::EnumNames<PropID>::Name(mask);
    return GetGameObject()->Name() + ": " + (name ? std::string(*name) : std::to_string(static_cast<int>(mask)));
}

}  // namespace Game
