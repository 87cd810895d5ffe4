#pragma once

#include "core/content/PropID.h"

namespace Game {

/// What a prop tells of itself to code that cannot see the prop's own type (analytics, the grab-point checks): the
/// prop component implements it, and is found through GetComponent<IPropIdentity>().
class IPropIdentity {
public:
    virtual ~IPropIdentity() = default;
    virtual PropID GetPropID() const = 0;
};

}  // namespace Game
