/*
 * Follows one grabber's grab and release events and moves a single ghost view between this object
 * and the grab offset of the held item. A grab attaches it a frame later, a release hides it and
 * takes it back. The view's active flag tells the release whether there is anything to undo.
 */
#include "customer_work/rig/GrabPointGhostHand.h"

#include "customer_work/fixtures/RotatablePlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/hands/HandPoser.h"

namespace Game {

void GrabPointGhostHand::OnEnabled() {
    if (_started) return;
    _started = true;
    if (engine::GameObject* view = ghostHandView.Get()) {
        _ghostHandPoser = view->GetComponentInChildren<Voq::HandPoser>(true);
        view->SetActive(false);
    }
    if (Voq::Grabber* g = grabber.Get()) {
        // Remembers the grabber actually subscribed to, because the public field could point
        // elsewhere by the time the listeners are removed.
        _listened = g;
        _grab = g->onGrabEvent.AddListener([this](Voq::Grabbable* item) { OnGrab(item); });
        _release = g->onReleaseEvent.AddListener([this](Voq::Grabbable* item) { OnRelease(item); });
    }
}

void GrabPointGhostHand::OnDestroyed() {
    if (Voq::Grabber* g = _listened.Get()) {
        g->onGrabEvent.RemoveListener(_grab);
        g->onReleaseEvent.RemoveListener(_release);
    }
    _listened.Reset();
}

void GrabPointGhostHand::OnGrab(Voq::Grabbable* grabbable) { StartCoroutine(AttachNextFrame(grabbable)); }

engine::Routine GrabPointGhostHand::AttachNextFrame(engine::Ref<Voq::Grabbable> grabbable) {
    co_await engine::Wait::NextFrame();
    Voq::Grabbable* g = grabbable.Get();
    // The item may have vanished during the frame's wait. Items without a rotating platform never
    // show the ghost.
    if (!g || !g->ActiveGrabPoint || !g->GetComponent<RotatablePlatform>()) co_return;
    Attach(*g);
    g->SelectedHandPose = mainHandPoseOnGrab;
}

void GrabPointGhostHand::Attach(Voq::Grabbable& g) {
    engine::GameObject* view = ghostHandView.Get();
    Voq::Grabber* hand = grabber.Get();
    if (!view || !hand) return;
    // With two hands on the item, the grabber at index 1 is the second one and takes the secondary
    // offset; otherwise the primary one is used.
    const bool second = g.BeingHeldWithTwoHands() && g.heldByGrabbers && g.heldByGrabbers->size() > 1 &&
                        (*g.heldByGrabbers)[1].Get() == hand;
    engine::Transform* offset = second ? g.SecondaryGrabOffset.Get() : g.PrimaryGrabOffset.Get();
    if (!offset) return;
    engine::Transform* t = view->GetTransform();
    t->SetParent(offset, false);
    // The same offsets that place the hand graphics on the grabber are applied under the grab
    // offset.
    t->SetLocalPosition(hand->handsGraphicsGrabberOffset());
    t->SetLocalEulerAngles(hand->handsGraphicsGrabberOffsetRotation());
    view->SetActive(true);
    // An offset without a grab point leaves the ghost in its previous pose.
    if (const Voq::GrabPoint* point = offset->GetComponent<Voq::GrabPoint>())
        if (Voq::HandPoser* poser = _ghostHandPoser.Get()) poser->CurrentPose = point->SelectedHandPose;
}

void GrabPointGhostHand::OnRelease(Voq::Grabbable* grabbable) {
    engine::GameObject* view = ghostHandView.Get();
    if (!grabbable || !grabbable->ActiveGrabPoint || !view || !view->ActiveSelf()) return;
    view->SetActive(false);
    // Back under this object, the view no longer depends on the item's lifetime.
    view->GetTransform()->SetParent(GetTransform(), false);
}

}  // namespace Game
