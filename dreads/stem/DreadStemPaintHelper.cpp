/*
 * Turns a stem's paint requests into single brush stamps, setting the radius before each one
 * because the brushes keep it between calls. A brush that is not assigned makes its request do
 * nothing. Reading goes the other way, through the registry.
 */
#include "dreads/stem/DreadStemPaintHelper.h"

#include "dreads/stem/DreadRegistry.h"
#include "engine/math/Quaternion.h"

namespace Game {

void DreadStemPaintHelper::ClearHair(engine::Vector3 position, engine::Vector3 normal, float radius) {
    engine::PaintDecal* brush = brushClearHairHeight.Get();
    if (!brush) return;
    brush->SetRadius(radius);
    // The decal faces into the scalp, hence the negated normal.
    brush->HandleHitPoint(false, 0, 1.0f, 0, position, engine::Quaternion::LookRotation(-normal, engine::Vector3::Up()));
}

void DreadStemPaintHelper::PaintDreadGrowMask(engine::Vector3 position, float radius) {
    engine::PaintSphere* brush = brushDreadGrowMask.Get();
    if (!brush) return;
    brush->SetRadius(radius);
    // Set on each stamp, so the mask does not depend on the brush's authored colour.
    brush->SetColor(engine::Color(0, 0, 0, 1));
    brush->HandleHitPoint(false, 0, 1.0f, 0, position, engine::Quaternion::Identity());
}

void DreadStemPaintHelper::PaintHairColor(engine::Vector3 position, float radius, engine::Color color) {
    engine::PaintSphere* brush = brushDreadRootColor.Get();
    if (!brush) return;
    brush->SetRadius(radius);
    brush->SetColor(color);
    brush->HandleHitPoint(false, 0, 4.0f, 0, position, engine::Quaternion::Identity());
}

bool DreadStemPaintHelper::ReadHairValues(engine::Vector3 position, engine::Vector3 normal, engine::Color& color,
                                          float& height) const {
    DreadRegistry* registry = DreadRegistry::Instance();
    if (!registry) {
        // Without a registry the outputs still get defined values, white and zero height.
        color = engine::Color(1, 1, 1, 1);
        height = 0.0f;
        return false;
    }
    return registry->ReadHairValues(position, normal, color, height);
}

}  // namespace Game
