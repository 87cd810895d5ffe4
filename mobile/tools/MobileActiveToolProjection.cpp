/*
 * Places, shows and sizes the decal that marks the tool's working area. Sizes are factors of the
 * decal's first seen radius.
 */
#include "mobile/tools/MobileActiveToolProjection.h"

#include "engine/core/Transform.h"
#include "engine/paint/PaintDecal.h"

namespace Game::Mobile {

engine::Vector3 MobileActiveToolProjection::Pos() const { return GetTransform()->Position(); }

void MobileActiveToolProjection::SetActive(bool active) { GetGameObject()->SetActive(active); }

void MobileActiveToolProjection::MoveToPoint(engine::Vector3 position, engine::Quaternion rotation) {
    GetTransform()->SetPositionAndRotation(position, rotation);
}

void MobileActiveToolProjection::SetSize(float sizeScale) {
    engine::PaintDecal* d = decal.Get();
    if (!d) return;
    // The radius is read once, before the first change. From 0.2, scale 1.25 gives 0.25 and a
    // later 0.5 gives 0.1, not half of 0.25.
    if (!_initialized) {
        _initialized = true;
        _defaultDecalSize = d->Radius();
    }
    d->SetRadius(_defaultDecalSize * sizeScale);
}

}  // namespace Game::Mobile
