/*
 * Keeps a turn order of active sprays so that, with two or more running, one at a time may paint.
 * A spray asks CanSubmitHit, reports its painting through OnSubmitHit, and OnLateFrame then moves
 * it to the back of the order. AddActive and RemoveActive switch the sprays between thinned and
 * own settings as the count crosses two.
 */
#include "customer_work/tools/PaintSpraysController.h"

#include <algorithm>

#include "customer_work/tools/SprayPaint.h"
#include "engine/core/GameObject.h"

namespace Game {

namespace {
engine::Ref<PaintSpraysController>& Current() {
    static engine::Ref<PaintSpraysController> controller;
    return controller;
}
}  // namespace

PaintSpraysController* PaintSpraysController::Instance() {
    if (PaintSpraysController* controller = Current().Get()) return controller;
    auto* o = engine::GameObject::Create("SpraysController");
    Current() = o->AddComponent<PaintSpraysController>();
    return Current().Get();
}

PaintSpraysController* PaintSpraysController::Existing() { return Current().Get(); }

void PaintSpraysController::OnCreated() {
    activeSprays.reserve(8);
    hitSprays.reserve(8);
}

void PaintSpraysController::Prune() {
    std::erase_if(activeSprays, [](const engine::Ref<SprayPaint>& s) { return !s; });
}

void PaintSpraysController::AddActive(SprayPaint* spray) {
    Prune();
    activeSprays.emplace_back(spray);
    // Runs over the whole list on each addition, so with a third spray the first two get
    // SimplifySettings again; that call has to bear repeating.
    if (activeSprays.size() >= 2)
        for (auto& s : activeSprays) s->SimplifySettings();
}

void PaintSpraysController::RemoveActive(SprayPaint* spray) {
    Prune();
    // The leaving spray always gets its own settings back (it may be switched on again alone), and a spray left
    // alone paints at full rate again.
    spray->RestoreSettings();
    std::erase_if(activeSprays, [spray](const engine::Ref<SprayPaint>& s) { return s.Get() == spray; });
    // A pending hit goes too, so a spray that has left takes no part in the next reordering.
    std::erase_if(hitSprays, [spray](const engine::Ref<SprayPaint>& s) { return s.Get() == spray; });
    // Going from three to two leaves the remaining pair thinned out; only the last one left is
    // restored.
    if (activeSprays.size() == 1) activeSprays.front()->RestoreSettings();
}

bool PaintSpraysController::CanSubmitHit(const SprayPaint* spray) const {
    if (activeSprays.size() < 2) return true;
    return activeSprays.front().Get() == spray;
}

void PaintSpraysController::OnSubmitHit(SprayPaint* spray) {
    if (activeSprays.size() >= 2) hitSprays.emplace_back(spray);
}

void PaintSpraysController::OnLateFrame() {
    if (activeSprays.size() < 2 || hitSprays.empty()) return;
    for (auto& hit : hitSprays) {
        auto found = std::find(activeSprays.begin(), activeSprays.end(), hit);
        if (found == activeSprays.end()) continue;
        // Moves the one spray to the end and keeps the others in order: with A, B, C active and a
        // hit from A, the order becomes B, C, A, and B may paint next.
        std::rotate(found, found + 1, activeSprays.end());
    }
    hitSprays.clear();
}

}  // namespace Game
