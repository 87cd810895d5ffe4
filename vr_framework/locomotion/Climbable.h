#pragma once

#include "engine/core/Ref.h"
#include "vr_framework/grab/Grabbable.h"

namespace Voq {

class PlayerClimbing;

/// A hold the player climbs on: a grabbable that stays where it is when gripped (two hands at once) and hands the
/// gripping hand to the rig's PlayerClimbing, which moves the body.
class Climbable : public Grabbable {
public:
    using Grabbable::DropItem;

    void OnStarted() override;
    void GrabItem(Grabber* grabbedBy) override;
    void DropItem(Grabber* droppedBy, bool resetVelocity, bool resetParent) override;

    PlayerClimbing* Climbing() const { return playerClimbing.Get(); }

protected:
    engine::Ref<PlayerClimbing> playerClimbing;

private:
    void FindClimbing();
};

}  // namespace Voq
