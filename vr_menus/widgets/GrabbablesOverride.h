#pragma once

#include "engine/content/JsonMapper.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {

/// A grabbable that tells its event components when a remote grab starts (after the flight has begun) and
/// stops (before the flight state is cleared).
class GrabbablesOverride : public Voq::Grabbable {
public:
    void GrabRemoteItem(Voq::Grabber* grabbedBy) override;
    void ResetGrabbing() override;
};

}  // namespace Game
