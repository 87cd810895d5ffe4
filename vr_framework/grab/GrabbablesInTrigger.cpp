/*
 * Keeps the grabbables around a hand and picks the one it would take. Trigger enter and exit
 * maintain the nearby map, keyed by collider, so one item may be listed once for each of its
 * colliders. Every frame drops dead or distant entries from that map, copies the ones that can be
 * grabbed now into the valid map, and chooses the closest from it. Remote candidates come in
 * through their own add and remove calls and are offered only when nothing is within direct reach.
 */
#include "vr_framework/grab/GrabbablesInTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableChild.h"
#include "vr_framework/grab/SnapZone.h"

namespace Voq {

using engine::Collider;
using engine::Vector3;

// ---- GrabbableMap -----------------------------------------------------------------------------------------------

bool GrabbableMap::ContainsKey(const Collider* c) const {
    return std::any_of(_entries.begin(), _entries.end(), [c](const Entry& e) { return e.first.Get() == c; });
}

// The first entry for a collider wins: adding it again returns false and keeps the grabbable
// already stored.
bool GrabbableMap::TryAdd(Collider* c, Grabbable* g) {
    if (ContainsKey(c)) return false;
    _entries.emplace_back(c, g);
    return true;
}

bool GrabbableMap::Remove(const Collider* c) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [c](const Entry& e) { return e.first.Get() == c; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

// Removes one entry, not all of them. An item listed through three colliders is still listed
// through the other two afterwards.
bool GrabbableMap::RemoveFirstValue(const Grabbable* g) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [g](const Entry& e) { return e.second.Get() == g; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

// ---- GrabbablesInTrigger ----------------------------------------------------------------------------------------

GrabbablesInTrigger::GrabbablesInTrigger() = default;

// A collider's own Grabbable takes precedence; otherwise a GrabbableChild passes the grab on to
// its parent, so extra colliders can stand for one item.
Grabbable* GrabbablesInTrigger::GrabbableOf(Collider& c) {
    if (auto* g = c.GetComponent<Grabbable>()) return g;
    if (auto* child = c.GetComponent<GrabbableChild>()) return child->ParentGrabbable.Get();
    return nullptr;
}

void GrabbablesInTrigger::OnFrame() {
    SanitizeNearbyGrabbables();
    if (NearbyGrabbables.Empty()) {
        ValidGrabbables.Clear();
    } else {
        _filtered.Clear();
        for (const auto& [c, g] : NearbyGrabbables)
            if (isValidGrabbable(c.Get(), g.Get()) && !_filtered.ContainsKey(c.Get())) _filtered.Add({c, g});
        ValidGrabbables.CopyFrom(_filtered);
    }
    ClosestGrabbable = GetClosestGrabbable(ValidGrabbables, false);
    ClosestRemoteGrabbable = GetClosestGrabbable(ValidRemoteGrabbables, true);
    // Direct reach beats remote: a near candidate clears the remote one even if the latter is
    // closer to the hand.
    if (ClosestGrabbable) ClosestRemoteGrabbable.Reset();
}

// Builds the surviving list in _filtered and copies it back, so the map is not changed while being
// walked. OnFrame reuses the same scratch map, which is fine because this copy is finished first.
void GrabbablesInTrigger::SanitizeNearbyGrabbables() {
    if (NearbyGrabbables.Empty()) return;
    const Vector3 here = GetTransform()->Position();
    _filtered.Clear();
    for (const auto& [ref, gref] : NearbyGrabbables) {
        Collider* c = ref.Get();
        Grabbable* g = gref.Get();
        if (!c || !c->Enabled() || !c->GetGameObject()->ActiveInHierarchy()) continue;
        if (!g || !g->IsActiveAndEnabled()) continue;
        // A BreakDistance of zero or less means no limit. The distance is measured from the
        // collider here, not from the item's origin.
        if (g->BreakDistance > 0.0f && Vector3::Distance(c->GetTransform()->Position(), here) > g->BreakDistance)
            continue;
        _filtered.Add({ref, gref});
    }
    NearbyGrabbables.CopyFrom(_filtered);
}

bool GrabbablesInTrigger::isValidGrabbable(Collider* c, Grabbable* g) {
    if (!c || !g) return false;
    if (!g->IsActiveAndEnabled() || !c->Enabled()) return false;
    if (!g->IsGrabbable()) return false;
    // An item with its own snap zone counts only while that zone holds something.
    if (SnapZone* zone = g->OwnSnapZone(); zone && !zone->HeldItem) return false;
    // ClosestGrabbable is still the previous frame's choice at this point, so this limit, measured
    // from the item's origin, applies only to the current favourite.
    if (g == ClosestGrabbable.Get() && g->BreakDistance > 0.0f &&
        Vector3::Distance(g->GetTransform()->Position(), GetTransform()->Position()) > g->BreakDistance)
        return false;
    return true;
}

Grabbable* GrabbablesInTrigger::GetClosestGrabbable(const GrabbableMap& grabbables, bool remoteOnly) {
    Grabbable* closest = nullptr;
    float last = 9999.0f;
    const Vector3 here = GetTransform()->Position();
    for (const auto& entry : grabbables) {
        Grabbable* g = entry.second.Get();
        if (!g || !g->IsGrabbable()) continue;
        const float d = Vector3::Distance(g->GetTransform()->Position(), here);
        // Strictly closer is required, so the earlier entry wins a tie. The negated form also
        // rejects a NaN distance, and the starting value means nothing at 9999 or beyond is
        // chosen.
        if (!(d < last) || !g->IsActiveAndEnabled()) continue;
        if (remoteOnly && (!g->RemoteGrabbable || d > g->RemoteGrabDistance)) continue;
        closest = g;
        last = d;
    }
    return closest;
}

void GrabbablesInTrigger::AddNearbyGrabbable(Collider* c, Grabbable* g) {
    if (g) NearbyGrabbables.TryAdd(c, g);
}

void GrabbablesInTrigger::RemoveNearbyGrabbable(Collider* c, Grabbable* g) {
    if (g) NearbyGrabbables.Remove(c);
}

void GrabbablesInTrigger::RemoveNearbyGrabbable(Grabbable* g) {
    if (g) NearbyGrabbables.RemoveFirstValue(g);
}

void GrabbablesInTrigger::AddValidRemoteGrabbable(Collider* c, Grabbable* g) {
    if (!c || !g || !g->RemoteGrabbable) return;
    ValidRemoteGrabbables.TryAdd(c, g);
}

void GrabbablesInTrigger::RemoveValidRemoteGrabbable(Collider* c, Grabbable* g) {
    if (g) ValidRemoteGrabbables.Remove(c);
}

void GrabbablesInTrigger::OnTriggerEnter(Collider& other) { AddNearbyGrabbable(&other, GrabbableOf(other)); }

void GrabbablesInTrigger::OnTriggerExit(Collider& other) { RemoveNearbyGrabbable(&other, GrabbableOf(other)); }

}  // namespace Voq
