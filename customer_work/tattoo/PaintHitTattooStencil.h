#pragma once

#include "core/scoring/TattooStencilPreset.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/paint/PaintDecal.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

/// The stencil sticker's transfer: while active, a short ray from the paper finds the skin on the printed side
/// (or mirrored, on the other side) and previews the design there every frame, tinting the frame while over the
/// skin; on release the design is painted for good through three decal brushes.
class PaintHitTattooStencil : public engine::MonoBehaviour {
public:
    engine::Ref<engine::PaintDecal> paintStencilViewBrush, paintInkMaskBrush, paintInkWithoutOpacityBrush;
    engine::Ref<engine::SpriteRenderer> frameRenderer;
    engine::Color validColor{0, 1, 0, 1}, neutralColor{1, 1, 1, 1};
    engine::Ref<engine::Transform> hitFrom, hitTo, hitToReversed;
    int layers = -1;
    float brushSize = 0.05f;
    engine::Event<engine::Vector3> onHitDetected, onHitStay;
    engine::Event<> onHitLost;

    /// A ray test's outcome: the hit, the decal rotation into the skin and whether it came from the back.
    struct StencilHit {
        bool hit = false;
        bool flipped = false;
        engine::RaycastHit raycast;
        engine::Quaternion rotation = engine::Quaternion(0, 0, 0, 0);
    };

    bool IsActive() const { return _isActive; }
    /// Stores the flag; turning on sets the three brushes' radius to the brush size.
    void SetIsActive(bool active);
    float BrushSize() const { return brushSize; }
    void SetBrushSize(float size) { brushSize = size; }
    engine::Vector3 Up() const { return GetTransform()->Up(); }
    void SetFromStencilPreset(const TattooStencilPreset& preset);
    /// Paints the design for good where a ray reaches the skin; false (nothing painted) when neither does.
    bool TryToPaintStencil(StencilHit& hit);
    /// The view brush's scale, and unless a preview the other two brushes'.
    void FlipTattoo(bool isPreview, engine::Vector3 scale);

    ENGINE_FIELDS(PaintHitTattooStencil, paintStencilViewBrush, paintInkMaskBrush, paintInkWithoutOpacityBrush,
                  frameRenderer, validColor, neutralColor, hitFrom, hitTo, hitToReversed, layers, brushSize)

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    StencilHit DoRaycasts() const;
    bool Cast(const engine::Transform* target, engine::RaycastHit& hit) const;
    void TintFrame(engine::Color color);

    bool _isActive = false;
    float _raycastDistance = 0.0f;
    bool _wasHit = false;
};

}  // namespace Game
