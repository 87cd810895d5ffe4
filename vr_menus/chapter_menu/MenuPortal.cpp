/*
 * Opens and closes a chapter door with the pointer: the Animator looked up at start gets its
 * "Open" flag set on enter and cleared on exit, after the base handler and before the matching
 * door event.
 */
#include "vr_menus/chapter_menu/MenuPortal.h"

#include "engine/render/Animator.h"

namespace Zib::Corvella {

engine::Routine MenuPortal::Started() {
    _animator = GetComponentInChildren<engine::Animator>(true);
    co_await MenuItem::Started();
}

void MenuPortal::OnPointerEntered(engine::PointerEventData* data) {
    MenuItem::OnPointerEntered(data);
    if (engine::Animator* animator = _animator.Get()) animator->SetBool("Open", true);
    onDoorOpen.Invoke();
}

void MenuPortal::OnPointerExit(engine::PointerEventData* data) {
    MenuItem::OnPointerExit(data);
    if (engine::Animator* animator = _animator.Get()) animator->SetBool("Open", false);
    onDoorClose.Invoke();
}

}  // namespace Zib::Corvella
