/*
 * Answers opacity, interaction and raycast queries by walking from an object up through its
 * ancestors and visiting the enabled groups on the way. Nothing is cached, so a changed group
 * takes effect at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ScratchVector.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

// NaN is the one value unequal to itself; it becomes 0 here.
void CanvasGroup::SetAlpha(float alpha) { _alpha = alpha == alpha ? Mathf::Clamp01(alpha) : 0.0f; }

namespace {
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (Transform* t = object.GetTransform(); t; t = t->Parent()) {
        ScratchVector<CanvasGroup*> groups;
        t->GetGameObject()->GetComponents(*groups);
        for (CanvasGroup* g : *groups) {
            if (!g->IsActiveAndEnabled()) continue;
            // A group that ignores its parents is itself visited before the walk ends.
            if (!visit(*g) || g->IgnoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](CanvasGroup& g) {
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](CanvasGroup& g) { return ok = g.Interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](CanvasGroup& g) { return ok = g.BlocksRaycasts(); });
    return ok;
}

}  // namespace engine
