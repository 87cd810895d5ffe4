#include "vr_menus/widgets/ClickButtonTextFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game {

void ClickButtonTextFeedback::OnClick() { OnClick(GetTransform()); }

void ClickButtonTextFeedback::OnClick(engine::Transform* from) {
    if (from) OnClick(from->Position());
}

// Nothing is shown while CanShow is false, which it always is.
void ClickButtonTextFeedback::OnClick(engine::Vector3 /*position*/) {}

void ClickButtonTextFeedback::CancelShowAction() {
    if (!_showAction.IsAlive()) return;
    _showAction.Kill();
    SetTextVisible(false);
}

void ClickButtonTextFeedback::SetTextVisible(bool visible) {
    if (engine::Transform* t = textToMove.Get()) t->GetGameObject()->SetActive(visible);
}

}  // namespace Game
