/*
 * Carries out the unlock progression in the phone scene by hiding tools, presenting them in a
 * holder or sending them home. Once the game manager is ready, the container registers itself with
 * the unlock controller, which then drives it through the effect methods. What is seen depends on
 * two separate switches: the view, on while a tool is presented, and a holder object that follows
 * the game and control states. The grabber component asks the container for the tool still in the
 * holder and turns a tap or the player's arrival into a pickup.
 */
#include "mobile/progression/UnlockedToolContainer.h"

#include "core/session/GameManager.h"
#include "customer_work/feedback/CustomGrabbablesInTrigger.h"
#include "customer_work/tools/GrabStateChecker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/tools/MobileGrabber.h"

namespace Game::Mobile {

namespace {

// Gives null for data without a tool and for a tool that is not a phone tool; the effect methods
// then do nothing.
MobileActiveTool* PhoneToolOf(const ToolUnlockData& data) { return dynamic_cast<MobileActiveTool*>(data.Tool.Get()); }

GrabStateChecker* CheckerOf(const ToolUnlockData& data) {
    const GameTool* tool = data.Tool.Get();
    return tool ? tool->GetComponent<GrabStateChecker>() : nullptr;
}

MobileGrabber* PhoneGrabber() {
    MobileController* controller = MobileController::Instance();
    MobilePlayer* player = controller ? controller->Player() : nullptr;
    return player ? player->GetMobileGrabber() : nullptr;
}

}  // namespace

engine::Pose JustUnlockedToolPose::LocalPose() const {
    const engine::Transform* t = GetTransform();
    return {t->LocalPosition(), t->LocalRotation()};
}

void UnlockedToolContainer::OnCreated() { Hide(); }

void UnlockedToolContainer::OnStarted() {
    // Set before the container registers its effects, so the hidden parent is known by the time
    // ApplyState first hides a locked tool.
    if (engine::Transform* hidden = invisibleHolder.Get()) MobileActiveTool::SetInvisibleHolder(hidden);
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<UnlockedToolContainer> self(this);
    // The callback may run later, when the container or the manager could be gone, so both are
    // looked up again. The state subscriptions are scoped members and end with the container,
    // which is why they can capture the plain pointer.
    manager->RunWhenReady([self] {
        UnlockedToolContainer* c = self.Get();
        GameManager* m = GameManager::Instance();
        if (!c || !m) return;
        c->_gameState = m->OnGameStateChanged().SubscribeScoped([c](GameManager::State) { c->RefreshVisibility(); });
        if (MobileController* controller = MobileController::Instance())
            c->_controlState =
                    controller->OnControlStateChanged().SubscribeScoped([c](ControlState) { c->RefreshVisibility(); });
        // The subscriptions report later changes, so the present state has to be applied once by
        // hand.
        c->RefreshVisibility();
        if (GameToolsUnlockController* unlocks = m->UnlockController().Value()) unlocks->SetSceneEffects(c, c);
    });
}

void UnlockedToolContainer::RefreshVisibility() {
    engine::GameObject* visible = gameStateVisibilityHolder.Get();
    if (!visible) return;
    const GameManager* manager = GameManager::Instance();
    const MobileController* controller = MobileController::Instance();
    const bool inSession = manager && manager->CurrentState() == GameManager::State::Session;
    // A missing controller counts as not editing, while a missing manager counts as no session and
    // hides the holder.
    const bool editing = controller && controller->CurrentState() == ControlState::EditMode;
    visible->SetActive(inSession && !editing);
}

// The tool is parented first because its pose is local to the holder. A null tool still turns the
// view on, with nothing held.
void UnlockedToolContainer::Show(MobileActiveTool* tool) {
    _holdTool = tool;
    if (tool) {
        tool->GetTransform()->SetParent(holder.Get(), false);
        SetToolPose(tool->GetTransform());
    }
    SetVisible(true);
}

void UnlockedToolContainer::Hide() { SetVisible(false); }

void UnlockedToolContainer::SetVisible(bool visible) {
    if (engine::GameObject* v = view.Get()) v->SetActive(visible);
}

// Hide does not clear _holdTool, so the parent check is what tells a waiting tool from one already
// taken: once the tool hangs elsewhere, this returns null.
MobileActiveTool* UnlockedToolContainer::GetHoldTool() const {
    MobileActiveTool* tool = _holdTool.Get();
    return tool && holder && tool->GetTransform()->Parent() == holder.Get() ? tool : nullptr;
}

// The marker is searched for among inactive children too; a tool without one sits at the holder's
// origin, unrotated.
void UnlockedToolContainer::SetToolPose(engine::Transform* tool) {
    const JustUnlockedToolPose* marker = tool->GetGameObject()->GetComponentInChildren<JustUnlockedToolPose>(true);
    const engine::Pose pose = marker ? marker->LocalPose() : engine::Pose::Identity();
    tool->SetLocalPosition(pose.position);
    tool->SetLocalRotation(pose.rotation);
}

void UnlockedToolContainer::InitToolData(ToolUnlockData& data) {
    if (GrabStateChecker* checker = CheckerOf(data)) checker->Initialize();
}

void UnlockedToolContainer::ApplyState(ToolUnlockData& data, UnlockToolState state) {
    MobileActiveTool* tool = PhoneToolOf(data);
    if (!tool) return;
    switch (state) {
        case UnlockToolState::None:
            return;
        case UnlockToolState::Locked:
            tool->SetVisibleInScene(false, true, false);
            return;
        case UnlockToolState::ReadyToClaim:
            tool->SetVisibleInScene(true, true, true);
            return;
        // Same visibility as Unlocked, but the tool is not sent home, so a newly claimed one can
        // stay in the holder.
        case UnlockToolState::Claimed:
            tool->SetVisibleInScene(true, true, false);
            return;
        case UnlockToolState::Unlocked:
            tool->SetVisibleInScene(true, true, false);
            if (GrabStateChecker* checker = CheckerOf(data)) {
                // HighlightAsANewClaimedTool may have switched teleporting off, so it is allowed
                // again before the tool is sent home.
                checker->SetAllowTeleport(true);
                checker->TeleportItem(false);  // home, off the holder
            }
            return;
    }
}

void UnlockedToolContainer::HighlightAsANewClaimedTool(ToolUnlockData& data) {
    MobileActiveTool* tool = PhoneToolOf(data);
    if (!tool) return;
    tool->SetVisibleInScene(true, true, false);
    // Keeps the checker from taking the tool home while it waits in the holder. OnToolGrabbed or
    // the Unlocked state allows it again.
    if (GrabStateChecker* checker = CheckerOf(data)) checker->SetAllowTeleport(false);
    Show(tool);
}

void UnlockedToolContainer::OnToolGrabbed(ToolUnlockData& data) {
    if (GrabStateChecker* checker = CheckerOf(data)) checker->SetAllowTeleport(true);
    Hide();
}

engine::Event<>* UnlockedToolContainer::GrabbedEventOf(ToolUnlockData& data) {
    MobileActiveTool* tool = PhoneToolOf(data);
    return tool ? &tool->OnGrabbedEvent() : nullptr;
}

void UnlockedToolContainer::ClearRemoteGrabbables() {
    if (MobileGrabber* grabber = PhoneGrabber())
        if (auto* finder = dynamic_cast<CustomGrabbablesInTrigger*>(grabber->GrabbablesInTrigger()))
            finder->ClearRemoteGrabbables();
}

void UnlockedToolGrabber::OnMouseDown() {
    UnlockedToolContainer* container = toolContainer.Get();
    if (MobileActiveTool* tool = container ? container->GetHoldTool() : nullptr) tool->OnMouseDown();
}

// The player is searched for up the hierarchy, so a collider on a child of the player counts as
// well. Other objects passing through are ignored.
void UnlockedToolGrabber::OnTriggerEnter(engine::Collider& other) {
    UnlockedToolContainer* container = toolContainer.Get();
    MobileActiveTool* tool = container ? container->GetHoldTool() : nullptr;
    if (!tool || !other.GetComponentInParent<MobilePlayer>()) return;
    if (MobileGrabber* grabber = PhoneGrabber()) grabber->TryToGrab(tool);
}

}  // namespace Game::Mobile
