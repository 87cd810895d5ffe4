/*
 * Picks the event system that runs, hands each frame to its first enabled input module, and tracks
 * the selected object. It also gathers hits from the registered raycasters and sorts them front to
 * back. Systems register on enabling, and the one at the front of the list is current; when it is
 * disabled, the next in line takes over.
 */
#include "engine/core/StableSort.h"
#include "engine/core/ScratchVector.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

EventSystem* EventSystem::Current() {
    auto* ui = detail::UiSystem::Current();
    return ui && !ui->eventSystems.empty() ? ui->eventSystems.front() : nullptr;
}

void EventSystem::OnEnabled() {
    if (auto* ui = detail::UiSystem::Current()) ui->eventSystems.push_back(this);
}

void EventSystem::OnDisabled() {
    if (auto* ui = detail::UiSystem::Current()) detail::UiSystem::Remove(ui->eventSystems, this);
}

void EventSystem::OnFrame() {
    // Only the current system drives input: two in a scene must not double every click.
    if (Current() == this) Process();
}

BaseInputModule* EventSystem::CurrentInputModule() const {
    ScratchVector<BaseInputModule*> modules;
    GetComponents(*modules);
    for (BaseInputModule* m : *modules)
        if (m->IsActiveAndEnabled()) return m;
    return nullptr;
}

void EventSystem::Process() {
    if (BaseInputModule* m = CurrentInputModule()) m->Process();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // A selection requested from inside a select or deselect handler is dropped, not queued.
    if (_selecting) return;  // a select handler selecting again would recurse
    if (object == _selected.Get()) return;
    _selecting = true;
    BaseEventData data;
    // The old object is notified while _selected still refers to it; the new one is notified after
    // the switch.
    if (GameObject* old = _selected.Get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    _selected = object;
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    _selecting = false;
}

bool RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Near-equal distances count as a tie, so hits at 2.00000 and 2.00005 are ordered by depth,
    // higher first.
    if (std::fabs(a.distance - b.distance) > 1e-4f) return a.distance < b.distance;
    return a.depth > b.depth;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    auto* ui = detail::UiSystem::Current();
    if (!ui) return;
    ScratchVector<BaseRaycaster*> raycasters;
    // Enabling or disabling a raycaster edits the registered list, so the loop runs over a copy
    // that such a change cannot disturb.
    raycasters->assign(ui->raycasters.begin(), ui->raycasters.end());
    for (BaseRaycaster* r : *raycasters)
        if (r->IsActiveAndEnabled()) r->Raycast(eventData, results);
    // Stable, so hits that tie on every criterion stay in the order the raycasters reported them.
    StableSort(results.begin(), results.end(), RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* m = CurrentInputModule();
    return m && m->IsPointerOverGameObject(pointerId);
}

}  // namespace engine
