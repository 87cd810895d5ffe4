#include "engine/paint/PaintComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/paint/HitBetween.h"
#include "engine/paint/HitNearby.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"

namespace engine {

void RegisterPaintComponents() {
    ComponentRegistry::Register<Paintable>("Paintable").Method("Activate", &Paintable::Activate);
    ComponentRegistry::Register<PaintableModel>("PaintableModel");
    ComponentRegistry::Register<PaintableTexture>("PaintableTexture")
        .Method("Activate", &PaintableTexture::Activate)
        .Method("StoreState", &PaintableTexture::StoreState)
        .Method("Undo", &PaintableTexture::Undo)
        .Method("Redo", &PaintableTexture::Redo);
    ComponentRegistry::Register<PaintSphere>("PaintSphere");
    ComponentRegistry::Register<PaintDecal>("PaintDecal");
    ComponentRegistry::Register<HitNearby>("HitNearby").Method("SubmitNow", &HitNearby::SubmitNow);
    ComponentRegistry::Register<HitBetween>("HitBetween").Method("SubmitNow", &HitBetween::SubmitNow);
}

}  // namespace engine
