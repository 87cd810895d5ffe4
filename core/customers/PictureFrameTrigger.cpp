/*
 * Hides the scene's background sphere when a collider whose object is tagged PictureTag enters
 * this trigger.
 */
#include "core/customers/PictureFrameTrigger.h"

#include "core/session/BackgroundSphere.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Game {

PictureFrameTrigger::PictureFrameTrigger()
    : _backgroundSphere([] { return engine::Object::FindObjectOfType<BackgroundSphere>(true); }) {}

void PictureFrameTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject()->CompareTag(PictureTag)) return;
    // Without a sphere in the scene the arrival does nothing.
    if (BackgroundSphere* sphere = GetBackgroundSphere()) sphere->Hide();
}

}  // namespace Game
