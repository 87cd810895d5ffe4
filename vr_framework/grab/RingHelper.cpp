/*
 * Three components drive the hint rings. One fades a ring in and out per frame from the hands'
 * state and the camera distance, one creates such a ring under a grabbable at start, and one eases
 * a snap zone's ring between two sizes. Ring size is set through the canvas scaler's pixels per
 * unit, so a smaller number draws a larger ring. References are looked up at start and kept as
 * weak handles that are tested before use.
 */
#include "vr_framework/grab/RingHelper.h"

#include <algorithm>

#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"

namespace Voq {

using engine::Time;

void RingHelper::OnStarted() {
    AssignCamera();
    if (!grabbable)
        if (engine::Transform* parent = GetTransform()->Parent()) grabbable = parent->GetComponent<Grabbable>();
    _canvas = GetComponent<engine::Canvas>();
    _scaler = GetComponent<engine::CanvasScaler>();
    _text = GetComponent<engine::Text>();
    if (!_text) {
        engine::Log::Warning("No Text Component Found on RingHelper");
        // Without a text the hands are not looked up either, and OnFrame returns at its own text
        // test.
        return;
    }
    // The text's starting alpha becomes the ceiling for every later fade-in.
    _initialOpacity = _currentOpacity = _text->GetColor().a;
    AssignGrabbers();
}

void RingHelper::AssignCamera() {
    if (_camera) return;
    if (auto* cam = engine::GameObject::FindWithTag("MainCamera")) _camera = cam->GetTransform();
}

void RingHelper::AssignGrabbers() {
    std::vector<Grabber*> found;
    // With a tagged player only the grabbers below it count; otherwise the whole scene is
    // searched. If several share a side, the last one found is kept.
    if (auto* player = engine::GameObject::FindWithTag("Player"))
        found = player->GetComponentsInChildren<Grabber>();
    else
        found = engine::Object::FindObjectsOfType<Grabber>();
    for (Grabber* g : found) {
        if (g->HandSide == ControllerHand::Left) leftGrabber = g;
        if (g->HandSide == ControllerHand::Right) rightGrabber = g;
    }
}

void RingHelper::OnFrame() {
    // Repeated each frame because the camera may appear after this component starts; once found,
    // the call returns at once.
    AssignCamera();
    engine::Text* text = _text.Get();
    Grabbable* g = grabbable.Get();
    engine::Transform* camera = _camera.Get();
    if (!text || !camera || !g) return;
    engine::Canvas* canvas = _canvas.Get();
    auto setCanvas = [canvas](bool on) {
        if (canvas) canvas->SetEnabled(on);
    };
    Grabber* left = leftGrabber.Get();
    Grabber* right = rightGrabber.Get();
    bool handsFull = false;
    // With either hand unknown the hands never count as full. For a grip item, two hands without a
    // fresh grip are full even when empty.
    if (left && right)
        handsFull = (left->HoldingItem() && right->HoldingItem()) ||
                    (g->GrabButton == GrabButton::Grip && !left->FreshGrip && !right->FreshGrip);
    Grabbable* other = g->OtherGrabbableMustBeGrabbed.Get();
    // These cases hide the ring at once and leave _currentOpacity as it was, so it comes back at
    // that value instead of fading in from zero.
    if (g->BeingHeld || !g->IsActiveAndEnabled() || (other && !other->BeingHeld)) {
        setCanvas(false);
        return;
    }
    // Full hands are treated like being too far away, so the ring fades out rather than vanishing.
    const bool inRange = !handsFull && engine::Vector3::Distance(GetTransform()->Position(), camera->Position()) <=
                                               g->RemoteGrabDistance;
    const float dt = Time::DeltaTime();
    if (inRange) {
        setCanvas(true);
        GetTransform()->LookAt(camera->Position());
        text->SetText("o");
        Grabber* closest = g->GetClosestGrabber();
        const bool selected = closest && g->IsGrabbable();
        if (engine::CanvasScaler* scaler = _scaler.Get())
            scaler->SetDynamicPixelsPerUnit(selected ? ringSizeGrabbable : ringSizeInRange);
        engine::Color c =
                selected ? (closest->HandSide == ControllerHand::Left ? RingSecondarySelectedColor : RingSelectedColor)
                         : RingColor;
        text->SetColor(c);
        // At RingFadeSpeed 5 a 0.02 s frame adds 0.1, so a fade from 0 to 1 takes about ten
        // frames.
        _currentOpacity = std::min(_currentOpacity + dt * RingFadeSpeed, _initialOpacity);
    } else {
        _currentOpacity = std::max(_currentOpacity - dt * RingFadeSpeed, 0.0f);
        if (_currentOpacity <= 0.0f) {
            setCanvas(false);
            return;
        }
        setCanvas(true);
    }
    // The colours set above carry their own alpha, so the faded opacity has to be written last.
    engine::Color c = text->GetColor();
    c.a = _currentOpacity;
    text->SetColor(c);
}

void GrabbableRingHelper::OnStarted() {
    // A ring already among the children is kept, so no second one is added.
    if (!RingOnValidPickup || GetComponentInChildren<RingHelper>(true)) return;
    auto prefab = engine::Resources::Load<engine::GameObject>("RingHelper");
    if (!prefab) return;
    engine::GameObject* ring = engine::Object::Instantiate(prefab.get(), GetTransform(), false);
    ring->SetName("Ring Helper");
    Grabbable* g = grab.Get();
    engine::Vector3 at = g ? g->GrabPositionOffset() : engine::Vector3::Zero();
    // The first grab point, when there is one, takes precedence over the general grab offset.
    if (g && !g->GrabPoints.empty() && g->GrabPoints.front()) at = g->GrabPoints.front()->LocalPosition();
    ring->GetTransform()->SetLocalPosition(at);
    ring->GetTransform()->SetLocalScale(engine::Vector3::One() * RingHelperScale);
}

void SnapZoneRingHelper::OnStarted() {
    _scaler = GetComponent<engine::CanvasScaler>();
    _text = GetComponent<engine::Text>();
    if (SnapZone* zone = Snap.Get()) _trigger = zone->GetComponent<GrabbablesInTrigger>();
}

void SnapZoneRingHelper::OnFrame() {
    SnapZone* zone = Snap.Get();
    const bool valid = _trigger && zone && !zone->HeldItem && zone->ClosestGrabbable;
    // The clamp keeps a long frame from overshooting: at ScaleSpeed 50 a 0.01 s frame covers half
    // the remaining difference, and 0.02 s or more covers all of it.
    const float t = engine::Mathf::Clamp01(Time::DeltaTime() * ScaleSpeed);
    if (engine::CanvasScaler* scaler = _scaler.Get())
        scaler->SetDynamicPixelsPerUnit(
                engine::Mathf::Lerp(scaler->DynamicPixelsPerUnit(), valid ? ValidSnapScale : RestingScale, t));
    if (engine::Text* text = _text.Get()) text->SetColor(valid ? ValidSnapColor : RestingColor);
}

}  // namespace Voq
