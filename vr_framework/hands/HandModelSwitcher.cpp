/*
 * Finds a hand model selector at start unless one is already assigned, then asks it for
 * HandModelId whenever a collider carrying a Grabber enters.
 */
#include "vr_framework/hands/HandModelSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq {

void HandModelSwitcher::OnStarted() {
    if (!hms) hms = engine::Object::FindObjectOfType<HandModelSelector>();
    if (!hms) engine::Log::Warning("No Hand Model Selector Found in Scene. Will not be able to switch hand models");
}

void HandModelSwitcher::OnTriggerEnter(engine::Collider& other) {
    // Passing false leaves the remembered choice as it was.
    if (HandModelSelector* selector = hms.Get(); selector && other.GetComponent<Grabber>())
        selector->ChangeHandsModel(HandModelId, false);
}

}  // namespace Voq
