/*
 * Listens for the input bridge's controller event while enabled and switches the visible child
 * model by matching the controller's name. disableIndex carries the shown child from one switch to
 * the next.
 */
#include "vr_framework/input/ControllerModelSelector.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Transform.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

void ControllerModelSelector::OnEnabled() {
    if (_subscription == 0)
        _subscription = InputBridge::OnControllerFound().Subscribe([this] { UpdateControllerModel(); });
}

// The callback captures this, so it is removed on disabling, except while the application quits.
// An id of 0 means not subscribed.
void ControllerModelSelector::OnDisabled() {
    if (isQuitting) return;
    InputBridge::OnControllerFound().Unsubscribe(_subscription);
    _subscription = 0;
}

void ControllerModelSelector::UpdateControllerModel() {
    std::string name = InputBridge::Instance()->GetControllerName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Tested before "quest", which would also match a "quest 2" name. An unrecognised name leaves
    // the current model showing.
    if (name.find("quest 2") != std::string::npos) {
        EnableChildController(0);
    } else if (name.find("quest") != std::string::npos) {
        EnableChildController(1);
    } else if (name.find("rift") != std::string::npos) {
        EnableChildController(2);
    }
}

void ControllerModelSelector::EnableChildController(int childIndex) {
    engine::Transform* t = GetTransform();
    auto child = [t](int i) { return i >= 0 && i < t->ChildCount() ? t->GetChild(i)->GetGameObject() : nullptr; };
    // Hiding comes first, so choosing the same child again leaves it visible. Indices outside the
    // child range are skipped.
    if (engine::GameObject* old = child(disableIndex)) old->SetActive(false);
    if (engine::GameObject* shown = child(childIndex)) shown->SetActive(true);
    disableIndex = childIndex;
}

}  // namespace Voq
