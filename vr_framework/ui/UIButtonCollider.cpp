/*
 * Turns trigger contacts into button clicks. The enter and exit callbacks count the overlapping
 * colliders that carry a UITrigger, and OnFrame acts on that count: above zero it sinks the key
 * and fires clicks on a timer, at zero it eases the key back and rearms the entry click.
 */
#include "vr_framework/ui/UIButtonCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "vr_framework/ui/UITrigger.h"

namespace Voq {

void UIButtonCollider::OnCreated() {
    uiButton = GetComponentInParent<engine::Button>();
    boxCollider = GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* box = boxCollider.Get()) colliderInitialCenterZ = box->Center().z;
}

void UIButtonCollider::OnTriggerEnter(engine::Collider& other) {
    if (other.GetComponent<UITrigger>()) ++itemsInTrigger;
}

void UIButtonCollider::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<UITrigger>()) itemsInTrigger = std::max(0, itemsInTrigger - 1);
}

void UIButtonCollider::Animate(float parentZ, float centreZ, float f) {
    if (!AnimateKey) return;
    if (engine::Transform* parent = GetTransform()->Parent()) {
        engine::Vector3 p = parent->LocalPosition();
        p.z = engine::Mathf::Lerp(p.z, parentZ, f);
        parent->SetLocalPosition(p);
    }
    if (engine::BoxCollider* box = boxCollider.Get()) {
        engine::Vector3 c = box->Center();
        c.z = engine::Mathf::Lerp(c.z, centreZ, f);
        box->SetCenter(c);
    }
}

void UIButtonCollider::OnFrame() {
    // At 0.02 s a frame and speed 15, f is 0.3, so 30% of the remaining way is covered; the clamp
    // stops a long frame from overshooting.
    const float f = engine::Mathf::Clamp01(engine::Time::DeltaTime() * PressInSpeed);
    if (itemsInTrigger <= 0) {
        Animate(0.0f, colliderInitialCenterZ, f);
        clickCount = 0;
        readyForDownEvent = true;
        return;
    }
    Animate(PressedInZValue, colliderInitialCenterZ - PressedInZValue, f);
    const float now = engine::Time::Now();
    if (CanBeHeldDown && !readyForDownEvent) {
        // clickCount is 1 after the entry click, so the first repeat waits the longer delay.
        const float delay = clickCount <= 1 ? InitialHoldDownDelay : HoldDownDelay;
        // A hair of slack: frame times summed in floats land a little short of an exact delay.
        if (now - lastPressTime + 1e-4f >= delay) readyForDownEvent = true;
    }
    if (readyForDownEvent) {
        if (engine::Button* button = uiButton.Get()) button->OnClick().Invoke();
        ++clickCount;
        lastPressTime = now;
        readyForDownEvent = false;
    }
}

}  // namespace Voq
