/*
 * Draws a line from the sphere's centre to its current point each frame, and switches the helper
 * objects that picture the sphere.
 */
#include "mobile/tools/WalkingVirtualSphereDebugView.h"

#include "engine/render/LineRenderer.h"
#include "mobile/tools/WalkingVirtualSphere.h"

namespace Game::Mobile {

void WalkingVirtualSphereDebugView::SetActive(bool active) {
    GetGameObject()->SetActive(active);
    if (engine::GameObject* point = onSpherePointView.Get()) point->SetActive(active);
    // Without showSphere the sphere object keeps whatever active state it had.
    if (showSphere)
        if (engine::GameObject* sphere = sphereView.Get()) sphere->SetActive(active);
}

void WalkingVirtualSphereDebugView::ToggleSphereViewType() {
    if (!showSphere) return;
    engine::GameObject* sphere = sphereView.Get();
    if (!sphere) return;
    sphere->SetActive(!sphere->ActiveSelf());
    // ActiveSelf is read after the flip above: a visible sphere has just become hidden, so the
    // semi-transparent one gets true.
    if (engine::GameObject* semi = sphereSemiTransparentView.Get()) semi->SetActive(!sphere->ActiveSelf());
}

void WalkingVirtualSphereDebugView::OnFrame() {
    engine::LineRenderer* line = lineRenderer.Get();
    const WalkingVirtualSphere* sphere = virtualSphere.Get();
    if (!line || !sphere) return;
    if (line->PositionCount() != 2) line->SetPositionCount(2);
    line->SetPosition(0, sphere->Center());
    line->SetPosition(1, sphere->CurrentOnSpherePos());
}

}  // namespace Game::Mobile
