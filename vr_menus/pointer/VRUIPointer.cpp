/*
 * Runs the game's UI laser on top of the framework pointer. At start it waits for the global
 * manager, subscribes to pause changes and applies the saved hand; SetHandSide then rebinds the
 * trigger, reparents the pointer and saves. Each frame the base class updates line and cursor
 * first, and this class then recolours them unless the base hid the pointer.
 */
#include "vr_menus/pointer/VRUIPointer.h"

#include "core/io/Loaders.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/Wait.h"
#include "engine/ui/PointerEventData.h"
#include "vr_menus/pointer/VRUISystem.h"

namespace Zib {

using Voq::ControllerHand;

VRUISystem* VRUIPointer::Module() const { return dynamic_cast<VRUISystem*>(uiSystem.Get()); }

void VRUIPointer::OnCreated() {
    UIPointer::OnCreated();
    // A module that is not the game's own type is dropped, so UpdateControllerInput then returns
    // without binding anything.
    if (!Module()) uiSystem.Reset();
}

void VRUIPointer::OnStarted() { StartCoroutine(StartRoutine()); }

engine::Routine VRUIPointer::StartRoutine() {
    co_await engine::Wait::Until([] { return Game::GlobalManager::IsReady(); });
    if (Game::GlobalManager* manager = Game::GlobalManager::Instance())
        _pauseSubscription = manager->OnGamePaused().Subscribe([this](bool paused) { OnGamePaused(paused); });
    SetHandSide(IO::Loaders::settings->rightHandUiPointer ? ControllerHand::Right : ControllerHand::Left);
}

void VRUIPointer::OnDestroyed() {
    // The manager may already be gone at teardown, and the id is still 0 if the start routine
    // never got as far as subscribing.
    if (Game::GlobalManager* manager = Game::GlobalManager::Instance(); manager && _pauseSubscription)
        manager->OnGamePaused().Unsubscribe(_pauseSubscription);
}

ControllerHand VRUIPointer::SetHandSide(ControllerHand side) {
    // Stops early for the side already held, so applying an unchanged setting at start writes no
    // settings.
    if (side == ControllerSide) return side;
    ControllerSide = side;
    UpdateControllerInput(side);
    ParentToHand(side);
    // Called directly to mount the module's ray again, after the new side has been stored and the
    // pointer moved.
    UIPointer::OnEnabled();
    IO::Loaders::settings->rightHandUiPointer = side == ControllerHand::Right;
    IO::Loaders::SaveSettings();
    return ControllerSide;
}

ControllerHand VRUIPointer::SwitchHand() {
    switch (ControllerSide) {
        case ControllerHand::Left:
            return SetHandSide(ControllerHand::Right);
        case ControllerHand::Right:
            return SetHandSide(ControllerHand::Left);
        default:
            return ControllerHand::None;
    }
}

bool VRUIPointer::CanShowPointer() {
    Game::Player* player = Player.Value();
    // Without a player in the scene nothing can be held, so the pointer may show.
    return !(player && player->IsHoldingAnything());
}

void VRUIPointer::UpdateControllerInput(ControllerHand side) {
    Voq::VRUISystem* module = uiSystem.Get();
    if (!module) return;
    // Clearing first leaves one trigger at most; None leaves the list empty.
    module->ControllerInput.clear();
    if (side == ControllerHand::Right) module->ControllerInput.push_back(Voq::ControllerBinding::RightTrigger);
    if (side == ControllerHand::Left) module->ControllerInput.push_back(Voq::ControllerBinding::LeftTrigger);
}

void VRUIPointer::ParentToHand(ControllerHand side) {
    Game::Player* player = Player.Value();
    if (!player) return;
    for (Game::Hand* hand : player->Hands()) {
        if (hand && hand->CurrentHand() == side) {
            hand->HoldUiPointer(GetTransform());
            return;
        }
    }
}

void VRUIPointer::HidePointer() {
    // Lets OnFrame notice a hide that happened inside the base class's update.
    _hiddenThisFrame = true;
    UIPointer::HidePointer();
}

void VRUIPointer::PaintLine(const engine::Gradient& gradient) {
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        // The line takes just two end colours, so gradient keys between 0 and 1 have no direct
        // effect.
        line->SetStartColor(gradient.Evaluate(0.0f));
        line->SetEndColor(gradient.Evaluate(1.0f));
    }
}

void VRUIPointer::OnFrame() {
    if (isPaused) {
        HidePointer();
        return;
    }
    // Must be reset before the base update, which may set it again through HidePointer.
    _hiddenThisFrame = false;
    UIPointer::OnFrame();
    engine::GameObject* cursorInstance = Cursor();
    if (_hiddenThisFrame || !cursorInstance || !data) return;
    // A hit at 2 m with empty hands gives the enabled colour and a cursor; distance 0 or a held
    // object gives the disabled colour and no cursor.
    const bool pickable = data->pointerCurrentRaycast.distance > 0.0f && CanShowPointer();
    PaintLine(pickable ? pickEnabledColor : pickDisabledColor);
    cursorInstance->SetActive(pickable);
}

}  // namespace Zib
