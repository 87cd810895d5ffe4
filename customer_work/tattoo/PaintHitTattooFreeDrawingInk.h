#pragma once

#include "customer_work/tattoo/PaintHitTattooInk.h"
#include "engine/math/Color.h"

namespace Game {

/// The free-drawing machine's needle: adds an ink colour and an ink mask to the plain needle's brushes, and an
/// eraser mode that paints only the brush that removes ink and dirt.
class PaintHitTattooFreeDrawingInk : public PaintHitTattooInk {
public:
    engine::Ref<engine::PaintSphere> inkColorBrush;
    engine::Ref<engine::PaintSphere> inkMaskBrush;
    engine::Ref<engine::PaintSphere> inkAndDirtCleanBrush;

    void SetInkColor(engine::Color color);
    bool IsEraser() const { return _isEraser; }
    void SetIsEraser(bool eraser) { _isEraser = eraser; }
    /// The radius of all five brushes.
    void SetRadius(float radius);

    ENGINE_FIELDS_WITH_BASE(PaintHitTattooFreeDrawingInk, PaintHitTattooInk, inkColorBrush, inkMaskBrush,
                            inkAndDirtCleanBrush)

protected:
    void DoPaints(engine::Vector3 from, engine::Vector3 to) override;

private:
    bool _isEraser = false;
};

}  // namespace Game
