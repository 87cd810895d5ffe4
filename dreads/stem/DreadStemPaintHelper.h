#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"

namespace Game {

/// The brushes through which a stem paints the head: the hair it clears around its root, the root colour painted
/// there and its dot in the dread grow mask (the brushes' targets are authored).
class DreadStemPaintHelper : public engine::MonoBehaviour {
public:
    engine::Ref<engine::PaintDecal> brushClearHairHeight;
    engine::Ref<engine::PaintSphere> brushDreadGrowMask;
    engine::Ref<engine::PaintSphere> brushDreadRootColor;

    ENGINE_FIELDS(DreadStemPaintHelper, brushClearHairHeight, brushDreadGrowMask, brushDreadRootColor)

    /// One decal stamp of the given radius at position, looking along -normal (world up as the up hint).
    void ClearHair(engine::Vector3 position, engine::Vector3 normal, float radius);
    /// One opaque black stamp of the given radius at position (no rotation, pressure 1).
    void PaintDreadGrowMask(engine::Vector3 position, float radius);
    /// One stamp of the colour at position (no rotation, pressure 4).
    void PaintHairColor(engine::Vector3 position, float radius, engine::Color color);
    /// The hair colour and height under a scalp point, through the dread registry; false when none is read.
    bool ReadHairValues(engine::Vector3 position, engine::Vector3 normal, engine::Color& color, float& height) const;
};

}  // namespace Game
