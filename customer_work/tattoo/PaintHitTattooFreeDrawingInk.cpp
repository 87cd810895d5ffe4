/*
 * Replaces the base needle's brush list with one of three sets, while the base class still decides
 * when and where to paint.
 */
#include "customer_work/tattoo/PaintHitTattooFreeDrawingInk.h"

namespace Game {

void PaintHitTattooFreeDrawingInk::SetInkColor(engine::Color color) {
    if (inkColorBrush) inkColorBrush->SetColor(color);
}

void PaintHitTattooFreeDrawingInk::SetRadius(float radius) {
    // Includes the eraser's brush, so erasing gets the same radius as drawing.
    for (engine::PaintSphere* brush :
         {inkOpacityBrush.Get(), dirtBrush.Get(), inkColorBrush.Get(), inkMaskBrush.Get(), inkAndDirtCleanBrush.Get()})
        if (brush) brush->SetRadius(radius);
}

void PaintHitTattooFreeDrawingInk::DoPaints(engine::Vector3 from, engine::Vector3 to) {
    if (_isEraser) {
        // Eraser mode is tested before preview and wins over it; the base DoPaint still passes the
        // preview flag to the brush.
        DoPaint(inkAndDirtCleanBrush.Get(), from, to);
    } else if (IsPreview()) {
        // Previews leave out the dirt brush.
        DoPaint(inkColorBrush.Get(), from, to);
        DoPaint(inkOpacityBrush.Get(), from, to);
        DoPaint(inkMaskBrush.Get(), from, to);
    } else {
        DoPaint(inkOpacityBrush.Get(), from, to);
        DoPaint(dirtBrush.Get(), from, to);
        DoPaint(inkColorBrush.Get(), from, to);
        DoPaint(inkMaskBrush.Get(), from, to);
    }
}

}  // namespace Game
