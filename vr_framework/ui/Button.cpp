/*
 * Moves a button along its local y and turns its height into press and release events. The trigger
 * callbacks keep two lists of what is inside the trigger, and OnFrame reads them to choose a
 * direction, limits the height, then compares it with both ends. Both end positions are refreshed
 * at the start of the frame because they carry the object's current local x and z. The
 * clickingDown latch makes the events alternate, beginning with down.
 */
#include "vr_framework/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/ui/UITrigger.h"

namespace Voq {

namespace {
// Null is ignored, so OnTriggerEnter can pass the result of a component lookup straight in.
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
    if (item && std::none_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; }))
        list.emplace_back(item);
}
// Entries whose reference has become empty are dropped along with the item.
template <class T>
void Remove(std::vector<engine::Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const engine::Ref<T>& r) { return !r || r.Get() == item; });
}
void Play(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}
}  // namespace

engine::Vector3 Button::GetButtonUpPosition() {
    const engine::Vector3 p = GetTransform()->LocalPosition();
    return engine::Vector3(p.x, MaxLocalY, p.z);
}

engine::Vector3 Button::GetButtonDownPosition() {
    const engine::Vector3 p = GetTransform()->LocalPosition();
    return engine::Vector3(p.x, MinLocalY, p.z);
}

void Button::OnStarted() {
    joint = GetComponent<engine::SpringJoint>();
    rigid = GetComponent<engine::Rigidbody>();
    audioSource = GetComponent<engine::AudioSource>();
    // A kinematic body ignores forces, which leaves the interpolation in OnFrame as the only thing
    // here that moves the button.
    if (!AllowPhysicsForces)
        if (engine::Rigidbody* body = rigid.Get()) body->SetIsKinematic(true);
    engine::Vector3 p = GetTransform()->LocalPosition();
    p.y = MaxLocalY;
    GetTransform()->SetLocalPosition(p);
}

void Button::OnTriggerEnter(engine::Collider& other) {
    AddOnce(grabbers, other.GetComponent<Grabber>());
    AddOnce(uiTriggers, other.GetComponent<UITrigger>());
}

void Button::OnTriggerExit(engine::Collider& other) {
    if (Grabber* g = other.GetComponent<Grabber>()) Remove(grabbers, g);
    if (UITrigger* u = other.GetComponent<UITrigger>()) Remove(uiTriggers, u);
}

void Button::OnFrame() {
    buttonDownPosition = GetButtonDownPosition();
    buttonUpPosition = GetButtonUpPosition();
    // A hand carrying something does not press.
    const bool pressed =
            std::any_of(uiTriggers.begin(), uiTriggers.end(), [](const engine::Ref<UITrigger>& u) { return !!u; }) ||
            std::any_of(grabbers.begin(), grabbers.end(),
                        [](const engine::Ref<Grabber>& g) { return g && !g->HoldingItem(); });
    engine::Transform* t = GetTransform();
    engine::SpringJoint* spring = joint.Get();
    if (pressed || !AllowPhysicsForces) {
        // The step is a fraction of the remaining distance: at speed 15 and a 0.02 s frame it is
        // 0.3, so a press from 0.55 towards 0.25 first reaches 0.46. The clamp makes a long frame
        // land on the end instead of overshooting.
        const float f = engine::Mathf::Clamp01(ButtonSpeed * engine::Time::DeltaTime());
        t->SetLocalPosition(
                engine::Vector3::Lerp(t->LocalPosition(), pressed ? buttonDownPosition : buttonUpPosition, f));
        // The spring would pull against the interpolation, so it is off while the code moves the
        // button and gets SpringForce back on release.
        if (spring) spring->SetSpring(0.0f);
    } else if (spring) {
        spring->SetSpring(SpringForce);
    }
    // Physics can carry the button past an end. Putting it back exactly on the end also brings it
    // within ClickTolerance, so a hard push still clicks.
    const float y = t->LocalPosition().y;
    if (y < MinLocalY)
        t->SetLocalPosition(buttonDownPosition);
    else if (y > MaxLocalY)
        t->SetLocalPosition(buttonUpPosition);
    const float now = t->LocalPosition().y;
    // With the default values this fires from about 0.26 downwards and the release from about 0.54
    // upwards; between them the latch keeps its state. It is set before the call, so listeners
    // already see ClickingDown() as true.
    if (std::fabs(now - buttonDownPosition.y) <= ClickTolerance && !clickingDown) {
        clickingDown = true;
        OnButtonDown();
    }
    if (std::fabs(now - buttonUpPosition.y) <= ClickTolerance && clickingDown) {
        clickingDown = false;
        OnButtonUp();
    }
}

void Button::OnButtonDown() {
    Play(audioSource.Get(), ButtonClick);
    onButtonDown.Invoke();
}

void Button::OnButtonUp() {
    Play(audioSource.Get(), ButtonClickUp);
    onButtonUp.Invoke();
}

}  // namespace Voq
