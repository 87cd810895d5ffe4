/*
 * Carries a phone tool through tap, grab, work and sizing. OnStarted finds the projection and
 * brushes and builds the ghost views; until then these are empty and the methods using them do
 * nothing. Turning on and off only switches the ghost look here, and derived tools add their
 * effects on top. Sizing maps two normalized values to separate ranges, one for the working area
 * and one for the model.
 */
#include "mobile/tools/MobileActiveTool.h"

#include <algorithm>

#include "customer_work/feedback/OutlineHelper.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "mobile/ads/ToolAdsLockPanel.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/tools/GhostToolView.h"
#include "mobile/tools/MobileActiveToolProjection.h"
#include "mobile/tools/MobileGrabber.h"
#include "mobile/tools/ToolBrushes.h"

namespace Game::Mobile {

namespace {
// One holder shared by all tools.
engine::Ref<engine::Transform> s_invisibleHolder;
}

MobileActiveTool::MobileActiveTool() = default;
MobileActiveTool::~MobileActiveTool() = default;

MobileActiveToolProjection* MobileActiveTool::Projection() const { return _projection.Get(); }
ToolBrushes* MobileActiveTool::Brushes() const { return _brushes.Get(); }
// Without an authored work point the tool's own transform serves, so the tool is then placed by
// its origin.
engine::Transform* MobileActiveTool::WorkPoint() const {
    engine::Transform* w = workPoint.Get();
    return w ? w : GetTransform();
}

void MobileActiveTool::OnMouseDown() {
    MobileController* controller = MobileController::Instance();
    MobilePlayer* p = controller ? controller->Player() : nullptr;
    if (MobileGrabber* g = p ? p->GetMobileGrabber() : nullptr) g->TryToGrab(this);
}

void MobileActiveTool::OnStarted() {
    _projection = GetGameObject()->GetComponentInChildren<MobileActiveToolProjection>(true);
    // The projection starts hidden, whatever its authored state.
    if (MobileActiveToolProjection* projection = _projection.Get()) projection->SetActive(false);
    _brushes = GetGameObject()->GetComponentInChildren<ToolBrushes>(true);
    // Emptied first so that the list holds only the views added below.
    _ghostToolViews.clear();
    for (const auto& r : viewRenderers) {
        engine::Renderer* renderer = r.Get();
        if (!renderer) continue;
        auto* view = renderer->GetGameObject()->AddComponent<GhostToolView>();
        view->Setup(renderer, config);
        _ghostToolViews.emplace_back(view);
    }
    // Only the listed children move under the anchor, keeping their world pose, so SetScale
    // resizes them and leaves the tool's root scale alone.
    if (allowScale)
        if (engine::Transform* anchor = scaleAnchor.Get())
            for (const auto& c : scaleChildren)
                if (engine::Transform* child = c.Get()) child->SetParent(anchor, true);
}

void MobileActiveTool::OnGrabbed() {
    // The outline is gone before the grab listeners run.
    OutlineHelper::RemoveOutline(GetGameObject(), false);
    _onGrabbedEvent.Invoke();
}

void MobileActiveTool::OnTurnOn() { SetGhostViewActive(true); }

void MobileActiveTool::OnTurnOff() { SetGhostViewActive(false); }

void MobileActiveTool::ApplySize(float newSizeScale) {
    if (MobileActiveToolProjection* projection = _projection.Get()) projection->SetSize(newSizeScale);
    if (ToolBrushes* brushes = _brushes.Get()) brushes->SetSize(newSizeScale);
}

void MobileActiveTool::SetToolSize(float size01, float sizeMultiplier01) {
    if (!allowChangeSize) return;
    // With the default range 0.5 to 2.0, a slider value of 0.5 gives 0.5 + 0.5 * 1.5 = 1.25.
    // ApplySize is virtual, so a tool such as the hair dryer can size something else.
    ApplySize(minToolSize + std::clamp(size01, 0.0f, 1.0f) * (maxToolSize - minToolSize));
    // The multiplier drives the model alone: 0.5 in the default range 0.5 to 1.0 gives 0.75.
    if (allowScale) SetScale(minToolScale + std::clamp(sizeMultiplier01, 0.0f, 1.0f) * (maxToolScale - minToolScale));
}

void MobileActiveTool::SetScale(float scale) {
    if (engine::Transform* anchor = scaleAnchor.Get()) anchor->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void MobileActiveTool::ResetScale() {
    // Returns to the neutral scale 1, not to a value from the tool's scale range.
    if (allowScale) SetScale(1.0f);
}

void MobileActiveTool::SetParent(engine::Transform* parent) { GetTransform()->SetParent(parent, true); }

void MobileActiveTool::SetGhostViewActive(bool active) {
    for (const auto& v : _ghostToolViews)
        if (GhostToolView* view = v.Get()) view->SetActive(active);
}

void MobileActiveTool::SetInvisibleHolder(engine::Transform* holder) { s_invisibleHolder = holder; }

void MobileActiveTool::SetVisibleInScene(bool isVisible, bool manageParent, bool isAdsLocked) {
    engine::Transform* target = isVisible ? nullptr : s_invisibleHolder.Get();
    // When the caller manages the parent itself, only the related objects move.
    if (manageParent) SetParent(target);
    for (const auto& o : relatedSceneObjects)
        if (engine::Transform* t = o.Get()) t->SetParent(target, true);
    // The lock state is applied whether the tool is shown or hidden.
    if (auto* panel = dynamic_cast<ToolAdsLockPanel*>(AdsLockPanel())) panel->SetLocked(isAdsLocked);
}

}  // namespace Game::Mobile
