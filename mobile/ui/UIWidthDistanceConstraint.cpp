/*
 * The start looks up the canvas rectangle and settles the target; each later frame measures the
 * two points in canvas space and writes the target's width. Nothing is cached between frames
 * except these references, so moved points count on the next frame.
 */
#include "mobile/ui/UIWidthDistanceConstraint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Game::Mobile {

void UIWidthDistanceConstraint::OnStarted() {
    if (engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true))
        _canvasRT = engine::EnsureRectTransform(*canvas->GetGameObject());
    if (!target) target = engine::EnsureRectTransform(*GetGameObject());
}

float UIWidthDistanceConstraint::CanvasDistance() const {
    const engine::RectTransform* canvas = _canvasRT.Get();
    const engine::RectTransform* a = point1.Get();
    const engine::RectTransform* b = point2.Get();
    if (!canvas || !a || !b) return 0.0f;
    // As for an overlay canvas: world to screen and screen to the canvas's plane, both without a camera.
    auto local = [canvas](const engine::RectTransform& point) {
        const engine::Vector2 screen =
                engine::RectTransformUtility::WorldToScreenPoint(nullptr, point.GetTransform()->Position());
        engine::Vector2 p;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, screen, nullptr, p);
        return p;
    };
    // Subtracting cancels the canvas's own origin: (100, 100) and (250, 180) differ by (150, 80),
    // which gives 170.
    return (local(*a) - local(*b)).Magnitude();
}

void UIWidthDistanceConstraint::OnFrame() {
    engine::RectTransform* t = target.Get();
    if (!t || !_canvasRT) return;
    // Axis 0 is the width. With a point missing the distance is 0, so the target shrinks to
    // extraWidth alone.
    t->SetSizeWithCurrentAnchors(0, CanvasDistance() + extraWidth);
}

}  // namespace Game::Mobile
