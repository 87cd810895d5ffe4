/*
 * Turns trigger events on index-finger colliders into hand pose changes, and settles what happens
 * when zones overlap. Each zone keeps its own entry per finger with its own inside flag and
 * pending change. Entering schedules the target pose; leaving, by event or by the frame check,
 * goes through Leave, which asks the shared zone list whether another zone still has the finger
 * before restoring the default pose.
 */
#include "customer_work/rig/HandPoseZone.h"

#include <algorithm>

#include "customer_work/rig/FingerHelper.h"
#include "engine/physics/Collider.h"
#include "vr_framework/hands/HandPose.h"

namespace Game {

std::vector<engine::Ref<HandPoseZone>>& HandPoseZone::GlobalHandPoseZonesList() {
    // One list shared by all zones. It holds references, so an entry can outlive its zone and
    // readers must check for null.
    static std::vector<engine::Ref<HandPoseZone>> zones;
    return zones;
}

void HandPoseZone::OnEnabled() {
    if (_setUp) return;
    _setUp = true;
    for (engine::Collider* collider : FingerHelper::FindFingersColliders(Finger::Type::Index))
        indexFingers.emplace_back(collider);
    if (registerToGlobalGroup) {
        auto& zones = GlobalHandPoseZonesList();
        std::erase_if(zones, [](const engine::Ref<HandPoseZone>& z) { return !z; });
        zones.emplace_back(this);
        _registered = true;
    }
}

// On success finger points into indexFingers, so it is valid only until that vector changes. A
// null collider matches nothing, not even an entry whose own collider is gone.
bool HandPoseZone::FindIndexFingerCollider(const engine::Collider* collider, HandPoseZoneFinger*& finger) {
    for (HandPoseZoneFinger& f : indexFingers)
        if (f.Collider.Get() == collider && collider) {
            finger = &f;
            return true;
        }
    finger = nullptr;
    return false;
}

// Every zone has a separate entry for the same finger, so the answer comes from the other zones'
// flags. Zones that did not register are not consulted.
bool HandPoseZone::IsInAnyOtherZone(const engine::Collider* collider, const HandPoseZone* exclude) {
    for (const auto& z : GlobalHandPoseZonesList()) {
        HandPoseZone* zone = z.Get();
        if (!zone || zone == exclude) continue;
        HandPoseZoneFinger* finger = nullptr;
        if (zone->FindIndexFingerCollider(collider, finger) && finger->IsInZone) return true;
    }
    return false;
}

void HandPoseZone::OnTriggerEnter(engine::Collider& other) {
    HandPoseZoneFinger* finger = nullptr;
    if (!FindIndexFingerCollider(&other, finger)) return;
    // The cap of 0 keeps the index finger straight inside the zone; Leave lifts it again with 1.
    finger->SetHandPose(targetPose, 0.0f);
    finger->IsInZone = true;
}

void HandPoseZone::OnTriggerExit(engine::Collider& other) {
    HandPoseZoneFinger* finger = nullptr;
    if (FindIndexFingerCollider(&other, finger)) Leave(*finger);
}

void HandPoseZone::Leave(HandPoseZoneFinger& finger) {
    // A finger passing into an overlapping zone keeps that zone's pose.
    if (!IsInAnyOtherZone(finger.Collider.Get(), this)) finger.SetHandPose(defaultPose, 1.0f);
    finger.IsInZone = false;
}

void HandPoseZone::OnFrame() {
    // A disabled collider sends no exit: its leaving is noticed here, one finger a frame.
    for (HandPoseZoneFinger& finger : indexFingers) {
        const engine::Collider* collider = finger.Collider.Get();
        // A destroyed collider counts as having left too; Leave then finds it in no other zone and
        // restores the default pose.
        if (finger.IsInZone && (!collider || !collider->Enabled())) {
            Leave(finger);
            break;
        }
    }
}

void HandPoseZone::OnDestroyed() {
    // Only this zone leaves the list: the others' fingers still count on each other.
    if (_registered)
        std::erase_if(GlobalHandPoseZonesList(),
                      [this](const engine::Ref<HandPoseZone>& z) { return !z || z.Get() == this; });
    // Pending changes are cancelled before the entries go, so a destroyed zone cannot still alter
    // the hand.
    for (HandPoseZoneFinger& finger : indexFingers) finger.StopChangeHandPose();
    indexFingers.clear();
}

}  // namespace Game
