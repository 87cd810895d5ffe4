#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/paint/PaintDecal.h"

namespace Game {

class TattooStencilPreset;

/// Transfers a tattoo stencil onto the skin: while active it looks along a short ray from a point on the tool
/// towards the skin and paints a preview of the stencil where it hits, every frame; on request it paints the
/// stencil for good. When the ray misses it tries a reversed target point and paints the stencil mirrored, so a
/// stencil held the other way about still comes out readable. Entry points for authored event wiring.
class PaintHitTattooPainter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::PaintDecal> paintInkMaskAndOpacityBrush;   ///< paints the packed texture (mask, opacity)
    engine::Ref<engine::PaintDecal> paintInkWithoutOpacityBrush;   ///< paints the coloured texture
    engine::Ref<engine::Transform> hitFrom, hitTo, hitToReversed;  ///< ray origin, normal and reversed targets
    int layers = -1;                                               ///< what the ray can hit
    float brushSize = 0.05f;                                       ///< decal radius, metres

    /// Raised with the hit point when skin comes into reach.
    engine::Event<engine::Vector3> onHitDetected;
    /// Raised with the hit point every active frame the skin is in reach.
    engine::Event<engine::Vector3> onHitStay;
    /// Raised when the skin goes out of reach.
    engine::Event<> onHitLost;

    float BrushSize() const { return brushSize; }
    void SetBrushSize(float size) { brushSize = size; }
    /// Whether the painter looks for skin every frame.
    bool IsActive() const { return _isActive; }
    /// Stores the flag; turning it on sets both brushes' radius to the brush size.
    void SetIsActive(bool active);
    /// The up direction of this transform.
    engine::Vector3 Up() const { return GetTransform()->Up(); }

    /// The packed texture on the mask brush (texture and shape); the coloured texture on the ink brush, shaped
    /// by the packed one.
    void SetFromStencilPreset(const TattooStencilPreset& preset);
    /// Paints the stencil for good where a ray hits (mirrored for the reversed ray), then turns the painter off.
    void TryToPaintStencil();
    /// Sets both brushes' scale unless isPreview.
    void FlipTattoo(bool isPreview, engine::Vector3 switchTo);

    ENGINE_FIELDS(PaintHitTattooPainter, paintInkMaskAndOpacityBrush, paintInkWithoutOpacityBrush, hitFrom, hitTo,
                  hitToReversed, layers, brushSize)

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    struct Hit {
        bool hit = false;
        engine::Vector3 point;
        engine::Quaternion rotation = engine::Quaternion(0, 0, 0, 0);
    };
    Hit DoRaycasts(bool flipped) const;
    void DoPaint(bool isPreview, bool flipped, engine::Vector3 point, engine::Quaternion rotation);

    bool _isActive = false;
    bool _hitDetected = false;
    float _rayLength = 0.0f;
};

}  // namespace Game
