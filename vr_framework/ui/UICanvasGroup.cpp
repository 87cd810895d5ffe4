/*
 * Activates the listed object at one index and deactivates the others; an index outside the list,
 * such as -1, hides them all.
 */
#include "vr_framework/ui/UICanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Voq {

void UICanvasGroup::ActivateCanvas(int CanvasIndex) {
    for (std::size_t i = 0; i < CanvasObjects.size(); ++i)
        if (engine::GameObject* o = CanvasObjects[i].Get()) o->SetActive(static_cast<int>(i) == CanvasIndex);
}

}  // namespace Voq
