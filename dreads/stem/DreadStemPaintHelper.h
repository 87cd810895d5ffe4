#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/paint/PaintSphere.h"

namespace Game {

/// The brushes through which a stem paints the head: its dot in the dread grow
/// mask (the targets are authored).
class DreadStemPaintHelper : public engine::MonoBehaviour {
public:
    engine::Ref<engine::PaintSphere> brushDreadGrowMask;

    ENGINE_FIELDS(DreadStemPaintHelper, brushDreadGrowMask)

    /// One opaque black stamp of the given radius at position (no rotation,
    /// pressure 1).
    void PaintDreadGrowMask(engine::Vector3 position, float radius);
};

}  // namespace Game
