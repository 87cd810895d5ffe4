/*
 * Destroys the view's object at start unless a check, shared by all instances and installed
 * beforehand, reports entries.
 */
#include "mobile/ui/AutoConfigsViewController.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace Game::Mobile {
namespace {

AutoConfigsViewController::EntriesCheck& Check() {
    static AutoConfigsViewController::EntriesCheck check;
    return check;
}

}  // namespace

void AutoConfigsViewController::SetHasAnyEntries(EntriesCheck check) { Check() = std::move(check); }

// Calling an empty std::function throws, so the test for one comes first.
bool AutoConfigsViewController::HasAnyEntries() { return Check() && Check()(); }

void AutoConfigsViewController::OnStarted() {
    if (!HasAnyEntries()) engine::Object::Destroy(GetGameObject());
}

}  // namespace Game::Mobile
