/*
 * Filters a hand's remote candidates by visibility before they enter the base class's map, and can
 * empty the near and remote candidates together. A small separate component reparents its object
 * at start.
 */
#include "customer_work/feedback/CustomGrabbablesInTrigger.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/MeshRenderer.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {

void CustomGrabbablesInTrigger::ClearRemoteGrabbables() {
    ValidGrabbables.Clear();
    ValidRemoteGrabbables.Clear();
    // The closest references are held apart from the maps, so clearing the maps alone would leave
    // them pointing at forgotten candidates.
    ClosestGrabbable.Reset();
    ClosestRemoteGrabbable.Reset();
}

bool CustomGrabbablesInTrigger::IsVisible(Voq::Grabbable& grabbable) {
    auto* renderer = grabbable.GetGameObject()->GetComponentInChildren<engine::MeshRenderer>(false);
    if (!renderer) {
        // Offered every frame while in range: say it once per object, not once per frame.
        if (_warnedNoRenderer.insert(grabbable.GetInstanceID()).second)
            engine::Log::Warning("No Object renderer on " + grabbable.GetGameObject()->Name(), &grabbable);
        return false;
    }
    // Tests the renderer's bounds, not its exact shape, and does not look for objects standing in
    // between.
    return engine::CullingGroup::BoundsVisibleToAnyCamera(renderer->WorldBounds());
}

void CustomGrabbablesInTrigger::AddValidRemoteGrabbable(engine::Collider* collider, Voq::Grabbable* grabbable) {
    // Visibility comes last because it searches the hierarchy and may log; a non-remote item
    // without a renderer therefore causes no warning.
    if (!collider || !grabbable || !grabbable->RemoteGrabbable || !IsVisible(*grabbable)) return;
    try {
        ValidRemoteGrabbables.TryAdd(collider, grabbable);
    } catch (const std::exception& e) {
        engine::Log::Error("Could not add Collider " + collider->GetGameObject()->Name() + " " + e.what(), this);
    }
}

void Deparent::OnStarted() { GetTransform()->SetParent(newParent.Get(), true); }

}  // namespace Game
