/*
 * Each frame without a hand on the item and with its zone empty adds to a wait; once that reaches
 * ReturnDelay, the item glides to the zone and is handed to GrabGrabbable.
 */
#include "vr_framework/grab/ReturnToSnapZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Voq {

void ReturnToSnapZone::OnStarted() {
    _grab = GetComponent<Grabbable>();
    _rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = _rigid.Get()) _useGravityInitial = body->UseGravity();
}

void ReturnToSnapZone::OnFrame() {
    Grabbable* g = _grab.Get();
    const bool held = g && g->BeingHeld;
    // Every frame in a hand restarts the wait, so the full delay runs after each release.
    if (held) _currentDelay = 0.0f;
    SnapZone* zone = ReturnTo.Get();
    if (!zone || zone->HeldItem || held) return;
    _currentDelay += engine::Time::DeltaTime();
    if (_currentDelay < ReturnDelay) return;
    engine::Rigidbody* body = _rigid.Get();
    if (body) body->SetUseGravity(false);
    engine::Transform* t = GetTransform();
    const engine::Vector3 target = zone->GetTransform()->Position();
    // At LerpSpeed 15 a 0.02 s frame moves at most 0.3 units, and MoveTowards stops at the target.
    t->SetPosition(engine::Vector3::MoveTowards(t->Position(), target, LerpSpeed * engine::Time::DeltaTime()));
    if (engine::Vector3::Distance(t->Position(), target) < SnapDistance) {
        if (body) body->SetUseGravity(_useGravityInitial);
        if (g) zone->GrabGrabbable(g);
    }
}

}  // namespace Voq
