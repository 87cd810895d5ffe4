/*
 * Finds the prop identity component on a grabbable's object and turns its id into text for
 * analytics; a null argument or an object without that component gives an empty string.
 */
#include "core/analytics/PropIdentityName.h"

#include "core/content/IPropIdentity.h"
#include "engine/core/GameObject.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/SnapZone.h"

namespace Game {

std::string PropName(const Voq::Grabbable* grabbable) {
    if (!grabbable) return {};
    const auto* prop = grabbable->GetGameObject()->GetComponent<IPropIdentity>();
    if (!prop) return {};
    const auto name = engine::EnumNames<PropID>::Name(prop->GetPropID());
    // An id with no enum name is sent as its number.
    return name ? std::string(*name) : std::to_string(static_cast<int>(prop->GetPropID()));
}

std::string HeldPropName(const Voq::SnapZone* zone) { return zone ? PropName(zone->HeldItem.Get()) : std::string(); }

}  // namespace Game
