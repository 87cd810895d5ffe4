#pragma once

#include <memory>
#include <vector>

#include "customer_work/tattoo/InkToolNeedlesView.h"
#include "customer_work/tattoo/InkToolSizePreset.h"
#include "customer_work/tattoo/PaintHitTattooFreeDrawingInk.h"
#include "customer_work/tattoo/TattooInkTool.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace Game {

class InkToolSizeButton;

/// The free-drawing machine: held, it previews where it would paint; the trigger paints for real. Its colour and
/// eraser mode come from the tablet's ink cups, its needle size from the size buttons. Lying, its colliders are
/// triggers so it rests in the tablet's holder.
class TattooInkToolFreeDrawing : public TattooInkTool {
public:
    static constexpr const char* LiquidTintProperty = "_Tint";

    engine::Ref<PaintHitTattooFreeDrawingInk> hitTattooInkFreeDrawing;
    engine::Color defaultColor{0, 0, 0, 1};
    std::shared_ptr<InkToolSizePreset> defaultSizePreset;
    engine::Ref<engine::Renderer> liquidRenderer;
    engine::Ref<InkToolNeedlesView> needlesView;
    std::vector<engine::Ref<engine::Collider>> colliders;

    /// The needle's colour, the reservoir's tint and the ink spray's start colour.
    void SetInkColor(engine::Color color);
    bool IsEraser() const;
    void SetIsEraser(bool eraser);
    /// The needle's radius and view; the size buttons are marked exactly when they carry this preset.
    void SetSizePreset(const std::shared_ptr<InkToolSizePreset>& preset);
    void SetCollidersTrigger(bool isTrigger);

    void OnTriggerDown() override;
    void OnTriggerUp() override;
    void OnGrab(Voq::Grabber* grabber) override;
    void OnRelease() override;

    ENGINE_FIELDS_WITH_BASE(TattooInkToolFreeDrawing, TattooInkTool, hitTattooInkFreeDrawing, defaultColor,
                            defaultSizePreset, liquidRenderer, needlesView, colliders)

protected:
    void OnStarted() override;

private:
    std::vector<engine::Ref<InkToolSizeButton>> _inkToolSizeButtons;
};

}  // namespace Game
