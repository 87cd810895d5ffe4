/*
 * Sizes the dryer by scaling its particle cone from the angle read at start, so sizing must come
 * after OnStarted.
 */
#include "mobile/tools/HairDryerActiveTool.h"

#include "engine/render/ParticleSystem.h"
#include "mobile/tools/MobileActiveToolProjection.h"

namespace Game::Mobile {

void HairDryerActiveTool::OnStarted() {
    GrabbableActiveTool::OnStarted();
    if (const engine::ParticleSystem* p = particles.Get()) _originalShapeAngle = p->ShapeAngle();
}

void HairDryerActiveTool::ApplySize(float newSizeScale) {
    if (MobileActiveToolProjection* projection = Projection()) projection->SetSize(newSizeScale);
    // Scaling the original angle keeps sizes from compounding: from 20, scale 0.5 gives 10 and a
    // later 2.0 gives 40.
    if (engine::ParticleSystem* p = particles.Get()) p->SetShapeAngle(_originalShapeAngle * newSizeScale);
}

}  // namespace Game::Mobile
