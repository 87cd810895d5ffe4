#pragma once

#include "customer_work/tools/ToolEventHooks.h"
#include "engine/content/JsonMapper.h"
#include "engine/paint/HitNearby.h"

namespace Game {

/// The stencil eraser: erases (its nearby hit enabled) exactly while it is held. Trigger events are ignored, so
/// the phone never switches it on.
class TattooStencilEraserTool : public ToolEventHooks {
public:
    engine::Ref<Voq::GrabbableSceneEvents> grabbableSceneEvents;
    engine::Ref<engine::HitNearby> hitTool;

    void SetErasing(bool erasing);

    ENGINE_FIELDS(TattooStencilEraserTool, grabbableSceneEvents, hitTool)

protected:
    void OnStarted() override;
};

}  // namespace Game
