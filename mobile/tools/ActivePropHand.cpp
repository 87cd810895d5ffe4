#include "mobile/tools/ActivePropHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "mobile/tools/MobileProp.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/hands/HandPoser.h"

namespace Game::Mobile {

void ActivePropHand::OnStarted() {
    // Hidden until a prop is taken (a grab before the first start keeps it shown).
    if (!_holding) SetActive(false);
}

void ActivePropHand::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

void ActivePropHand::Grab(Voq::Grabber* grabber, MobileProp& prop) {
    const engine::Transform* hold = prop.IsEarring() ? holdEarringPoint.Get() : holdGlassesPoint.Get();
    if (hold) GetTransform()->SetPositionAndRotation(hold->Position(), hold->Rotation());
    _holding = true;
    SetActive(true);
    SetHeldObjectPose(grabber, prop);
}

void ActivePropHand::SetHeldObjectPose(Voq::Grabber* grabber, MobileProp& prop) {
    engine::Transform* hand = GetTransform();
    engine::Transform* propTransform = prop.GetTransform();
    Voq::Grabbable* grabbable = prop.Grabbable();
    engine::Transform* point = grabbable ? grabbable->GetClosestGrabPoint(grabber) : nullptr;
    if (!point) point = propTransform;
    const bool right = grabber && grabber->HandSide == Voq::ControllerHand::Right;
    const engine::Vector3 offset =
            right ? Voq::GrabPoint::previewModelOffsetRight : Voq::GrabPoint::previewModelOffsetLeft;
    const engine::Vector3 handPosition = hand->Position();
    const engine::Quaternion handRotation = hand->Rotation();
    engine::Transform* parent = hand->Parent();
    // The hand sits on the grab point at its hold offset; the prop is hung on the hand there, then the hand goes
    // back to where it was and carries the prop along.
    hand->SetParent(point, false);
    hand->SetLocalPositionAndRotation(offset, engine::Quaternion::Identity());
    hand->SetParent(parent, true);
    propTransform->SetParent(hand, true);
    hand->SetPositionAndRotation(handPosition, handRotation);
    const Voq::GrabPoint* grabPoint = point->GetComponent<Voq::GrabPoint>();
    if (Voq::HandPoser* p = poser.Get(); p && grabPoint && grabPoint->SelectedHandPose)
        p->CurrentPose = grabPoint->SelectedHandPose;
}

}  // namespace Game::Mobile
