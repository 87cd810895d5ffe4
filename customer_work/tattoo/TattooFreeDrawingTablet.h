#pragma once

#include "customer_work/tools/ToolEventHooks.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Transform.h"

namespace Voq {
class Grabber;
}

namespace Game {

/// The hand-held tablet of the free-drawing machine: the machine's holder moves to the side away from the hand
/// that holds the tablet, and back to the right anchor when it is put down. Taking it earns ACHIEVEMENT_5.
class TattooFreeDrawingTablet : public ToolEventHooks {
public:
    engine::Ref<Voq::GrabbableSceneEvents> grabbableSceneEvents;
    engine::Ref<engine::Transform> inkToolRightSlotAnchor, inkToolLeftSlotAnchor;
    engine::Ref<engine::Transform> inkToolSlot;

    void OnGrab(Voq::Grabber* grabber);
    void OnRelease();

    ENGINE_FIELDS(TattooFreeDrawingTablet, grabbableSceneEvents, inkToolRightSlotAnchor, inkToolLeftSlotAnchor,
                  inkToolSlot)

protected:
    void OnStarted() override;

private:
    void MoveSlotTo(engine::Transform* anchor);
};

}  // namespace Game
