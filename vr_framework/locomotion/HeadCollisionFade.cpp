/*
 * Keeps a list of colliders touching the head and turns the head's distance from a reference point
 * into a fade level for the screen. Trigger and collision callbacks feed the same pair of begin
 * and end methods. The late frame then removes destroyed colliders, measures the distance, moves
 * the fade up or down and passes it to the fader if it changed. The counter cols is kept in step
 * with the length of the list.
 */
#include "vr_framework/locomotion/HeadCollisionFade.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/ScreenFader.h"

namespace Voq {

void HeadCollisionFade::OnStarted() {
    if (engine::Camera* camera = engine::Camera::Main()) fader = camera->GetGameObject()->GetComponent<ScreenFader>();
}

void HeadCollisionFade::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) ContactBegan(*collision.collider);
}

void HeadCollisionFade::OnCollisionExit(const engine::Collision& collision) {
    if (collision.collider) ContactEnded(*collision.collider);
}

bool HeadCollisionFade::ShouldIgnore(engine::Collider& other) const {
    engine::GameObject* object = other.GetGameObject();
    if (IgnoreHeldGrabbables) {
        if (auto* grabbable = object->GetComponent<Grabbable>(); grabbable && grabbable->BeingHeld) return true;
    }
    return object->GetComponent<engine::Joint>() != nullptr ||
           object->GetComponent<engine::CharacterController>() != nullptr;
}

void HeadCollisionFade::ContactBegan(engine::Collider& other) {
    if (ShouldIgnore(other)) {
        // Tells physics to ignore the pair, so it stays ignored even after a held item is let go.
        if (auto* own = GetGameObject()->GetComponent<engine::Collider>())
            engine::Physics::IgnoreCollision(other, *own);
        return;
    }
    // The same collider can report both a trigger and a collision; listing it twice would leave a
    // stale entry after one end.
    const bool listed = std::any_of(collisions.begin(), collisions.end(),
                                    [&other](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
    if (listed) return;
    collisions.emplace_back(&other);
    ++cols;
}

void HeadCollisionFade::ContactEnded(engine::Collider& other) {
    const auto it = std::find_if(collisions.begin(), collisions.end(),
                                 [&other](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
    // Ignored colliders were never listed, so their end must not lower the count.
    if (it == collisions.end()) return;
    collisions.erase(it);
    --cols;
}

void HeadCollisionFade::OnLateFrame() {
    // A collider destroyed mid-contact never reports its end: drop it here so it stops counting.
    const auto gone = std::remove_if(collisions.begin(), collisions.end(),
                                     [](const engine::Ref<engine::Collider>& c) { return !c; });
    cols -= static_cast<int>(collisions.end() - gone);
    collisions.erase(gone, collisions.end());

    const InputBridge* bridge = InputBridge::ExistingInstance();
    // When the headset check fails, FadeDistance keeps its last value and the fade below still
    // works from it.
    if (!CheckOnlyIfHMDActive || (bridge && bridge->HMDActive)) {
        // Disabled colliders stay listed but do not count as touching. The expired references were
        // removed above, so each one can be dereferenced.
        const bool touching = std::any_of(collisions.begin(), collisions.end(),
                                          [](const engine::Ref<engine::Collider>& c) { return c->Enabled(); });
        FadeDistance = touching && DistanceTransform
                               ? (GetTransform()->Position() - DistanceTransform->Position()).Magnitude()
                               : 0.0f;
    }
    if (!fader) return;

    const float step = engine::Time::DeltaTime() * FadeSpeed;
    if (FadeDistance > FadeOutDistance) {
        currentFade += step;
        // In contact the fade starts at MinFade at once: a first step of about 0.02 is raised to
        // 0.5, and later steps climb from there to MaxFade.
        if (cols > 0) currentFade = std::max(currentFade, MinFade);
        currentFade = std::min(currentFade, MaxFade);
    } else {
        currentFade = std::max(0.0f, currentFade - step);
    }
    // The fader is called only on a change, so a settled fade leaves it alone.
    if (currentFade != lastFade) {
        fader->SetFadeLevel(currentFade);
        lastFade = currentFade;
    }
}

}  // namespace Voq
