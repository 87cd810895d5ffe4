/*
 * Turns the grab framework's closest-grabbable events into adding and removing an outline on the
 * sticker's object. Near and remote events share the same two handlers.
 */
#include "customer_work/tattoo/TattooStencilStickerOutline.h"

#include "customer_work/feedback/OutlineHelper.h"

namespace Game {

void TattooStencilStickerOutline::OnStarted() {
    TakeEvents({});
    // The handlers hold a Ref instead of a raw pointer and check it on each event, so a late event
    // on a destroyed object does nothing.
    engine::Ref<engine::GameObject> self(GetGameObject());
    auto add = [self] {
        if (engine::GameObject* o = self.Get()) OutlineHelper::AddOutline(o);
    };
    auto remove = [self] {
        if (engine::GameObject* o = self.Get()) OutlineHelper::RemoveOutline(o, false);
    };
    Hook(&Voq::GrabbableSceneEvents::onBecomesClosestGrabbable, add);
    Hook(&Voq::GrabbableSceneEvents::onBecomesClosestRemoteGrabbable, add);
    Hook(&Voq::GrabbableSceneEvents::onNoLongerClosestGrabbable, remove);
    Hook(&Voq::GrabbableSceneEvents::onNoLongerClosestRemoteGrabbable, remove);
}

}  // namespace Game
