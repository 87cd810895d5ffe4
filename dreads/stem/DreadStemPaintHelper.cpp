#include "dreads/stem/DreadStemPaintHelper.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/paint/PaintSphere.h"

namespace Game {

void DreadStemPaintHelper::PaintDreadGrowMask(engine::Vector3 position, float radius) {
    engine::PaintSphere* brush = brushDreadGrowMask.Get();
    if (!brush) return;
    brush->SetRadius(radius);
    brush->SetColor(engine::Color(0, 0, 0, 1));
    brush->HandleHitPoint(false, 0, 1.0f, 0, position, engine::Quaternion::Identity());
}

}  // namespace Game
