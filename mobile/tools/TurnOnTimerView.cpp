/*
 * Shows a countdown ring at a tool's projected point. Callers show it, place it and feed it a time
 * from 0 to 1, at which it hides itself; its scale follows the tool holder's size event,
 * subscribed to at the start.
 */
#include "mobile/tools/TurnOnTimerView.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Easing.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/tools/MobileActiveToolProjection.h"

namespace Game::Mobile {

void TurnOnTimerView::OnStarted() {
    // Hidden until the tool controller shows it; a show that activated the view is what started it, and stays.
    if (!_shown) SetActive(false);
    MobileController* c = MobileController::Instance();
    MobilePlayer* p = c ? c->Player() : nullptr;
    if (ActiveToolHolder* holder = p ? p->ToolHolder() : nullptr)
        _sizeChanged = holder->OnChangeSize().SubscribeScoped([this](float n) { UpdateSize(n); });
}

void TurnOnTimerView::SetActive(bool active) {
    // Set before the object is activated, because activation can lead to OnStarted, which hides
    // the view unless this is already true.
    _shown = active;
    GetGameObject()->SetActive(active);
    // Ends a fade still running, so that it cannot go on writing alpha after a hide or beside a
    // new fade.
    _showAction.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!active || !group) return;
    group->SetAlpha(0.0f);
    engine::Ref<engine::CanvasGroup> g(group);
    _showAction = engine::Tween::Value(0.0f, 1.0f, 0.25f, [g](float a) {
        if (engine::CanvasGroup* cg = g.Get()) cg->SetAlpha(a);
    });
    _showAction.SetEase(engine::Ease::InQuad).SetLink(GetGameObject());
}

void TurnOnTimerView::MoveToProjectionPoint(const MobileActiveToolProjection& projection,
                                            const MobilePlayerCamera& cam) {
    const engine::Camera* camera = cam.Camera();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(projection.Pos());
    // Only the screen x and y are used; the depth is dropped.
    GetTransform()->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
}

void TurnOnTimerView::SetTime(float time01) {
    // The ring empties as time passes: 0.25 leaves 0.75 filled.
    if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(1.0f - time01);
    if (time01 >= 1.0f) SetActive(false);
}

void TurnOnTimerView::UpdateSize(float normalizedToolSize) {
    // With sizes 1 to 2, an input of 0.5 gives scale 1.5, and a negative one is held at 1.
    const float s = minSize + (maxSize - minSize) * std::max(normalizedToolSize, 0.0f);
    if (engine::Transform* o = offset.Get()) o->SetLocalScale(engine::Vector3(s, s, s));
}

}  // namespace Game::Mobile
