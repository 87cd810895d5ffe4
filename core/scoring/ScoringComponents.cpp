#include "core/scoring/ScoringComponents.h"

#include "core/customers/CharacterPhotoPoints.h"
#include "core/customers/HairstyleCameraPoint.h"
#include "core/customers/TargetPictureGenerator.h"
#include "core/scoring/Hair.h"
#include "core/scoring/HairAutoConcaveCollider.h"
#include "core/scoring/PaintHitTattooPainter.h"
#include "core/scoring/SculptableHair.h"
#include "core/scoring/Skin.h"
#include "core/scoring/TattooScoreCalculator.h"
#include "engine/content/ComponentRegistry.h"

namespace Game {

void RegisterScoringComponents(engine::Engine&) {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Hair>("Hair");
    ComponentRegistry::Register<SculptableHair>("SculptableHair");
    ComponentRegistry::Register<Skin>("Skin");
    ComponentRegistry::Register<HairAutoConcaveCollider>("HairAutoConcaveCollider");
    ComponentRegistry::Register<TattooScoreCalculator>("TattooScoreCalculator");
    ComponentRegistry::Register<PaintHitTattooPainter>("PaintHitTattooPainter")
            .Method("SetIsActive", &PaintHitTattooPainter::SetIsActive)
            .Method("TryToPaintStencil", &PaintHitTattooPainter::TryToPaintStencil);
    ComponentRegistry::Register<TargetPictureGenerator>("TargetPictureGenerator");
    ComponentRegistry::Register<CharacterPhotoPoints>("CharacterPhotoPoints");
    ComponentRegistry::Register<HairstyleCameraPoint>("HairstyleCameraPoint");
}

}  // namespace Game
