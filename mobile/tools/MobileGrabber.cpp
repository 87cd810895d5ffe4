/*
 * Decides what the phone player may pick up and passes the request to the tool holder or the prop
 * holder. Each grab first checks that no tool is held, then releases what is held, then tries the
 * holder, so a failure in that last step leaves the hand empty. Start-up also ties it to the game
 * state, to let go on results, and to the tool holder's events, which switch the framework grabber
 * off and on.
 */
#include "mobile/tools/MobileGrabber.h"

#include "mobile/ads/ToolAdsLockPanel.h"

#include "core/session/GameManager.h"
#include "core/session/GameTools.h"
#include "mobile/input/MobileController.h"
#include "mobile/tools/ActivePropHolder.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/tools/MobileActiveTool.h"
#include "vr_framework/grab/Grabber.h"

namespace Game::Mobile {

namespace {

void FirePick(GameTool* tool) {
    if (GameTools* tools = GameTools::Instance()) tools->FirePickEvent(tool);
}

}  // namespace

void MobileGrabber::SetActiveToolController(ActiveToolController* controller) { activeToolController = controller; }

ActiveToolHolder* MobileGrabber::ToolHolder() const {
    const ActiveToolController* c = activeToolController.Get();
    return c ? c->holder.Get() : nullptr;
}

// A held prop does not count here, which is what lets a new grab replace it. Without a tool holder
// the answer is true.
bool MobileGrabber::CanGrab() const {
    const ActiveToolHolder* tools = ToolHolder();
    return !(tools && tools->Hold());
}

bool MobileGrabber::TryToGrab(MobileActiveTool* tool) {
    if (!CanGrab()) return false;
    // The lock is checked before anything is released, so tapping a locked tool leaves a held prop
    // in the hand.
    if (const auto* lock = tool ? dynamic_cast<const ToolAdsLockPanel*>(tool->AdsLockPanel()) : nullptr;
        lock && lock->IsLocked())
        return false;
    TryToRelease(true);
    ActiveToolHolder* tools = ToolHolder();
    if (!tools || !tools->TryToGrab(tool)) return false;
    FirePick(tool);
    return true;
}

bool MobileGrabber::TryToGrab(IMobileProp* prop) {
    if (!CanGrab()) return false;
    TryToRelease(true);
    ActivePropHolder* props = propHolder.Get();
    return props && props->TryToGrab(prop);
}

// The caller does not know which kind of object this is, so the tool holder is tried first and the
// prop holder gets it only if that fails.
bool MobileGrabber::TryToGrab(Voq::Grabbable* grabbable) {
    if (!CanGrab()) return false;
    TryToRelease(true);
    ActiveToolHolder* tools = ToolHolder();
    if (tools && tools->TryToGrab(grabbable)) {
        // The grabbable is not itself a GameTool, so the event takes the tool the holder has just
        // made active.
        FirePick(tools->ActiveTool());
        return true;
    }
    ActivePropHolder* props = propHolder.Get();
    return props && props->TryToGrab(grabbable);
}

// The instant flag reaches only the prop: true sends it straight back to its stand, false throws
// it. Tools are released the same way in both cases.
void MobileGrabber::TryToRelease(bool instant) {
    if (ActiveToolHolder* tools = ToolHolder()) tools->TryToRelease();
    if (ActivePropHolder* props = propHolder.Get()) props->TryToRelease(instant);
}

void MobileGrabber::SetFrameworkGrabberEnabled(bool enabled) {
    if (Voq::Grabber* g = grabber.Get()) g->SetEnabled(enabled);
}

void MobileGrabber::OnStarted() {
    // The callbacks below may run later than this call, so they hold a Ref and check it instead of
    // relying on this.
    engine::Ref<MobileGrabber> self(this);
    if (GameManager* manager = GameManager::Instance())
        manager->RunWhenReady([self] {
            MobileGrabber* g = self.Get();
            GameManager* m = GameManager::Instance();
            if (!g || !m) return;
            g->_stateChanged = m->OnGameStateChanged().SubscribeScoped([self](GameManager::State s) {
                if (MobileGrabber* q = self.Get(); q && s == GameManager::State::Results) q->TryToRelease(true);
            });
            // The event reports only later changes, so a game already in Results when this
            // callback runs has to be handled here.
            if (m->CurrentState() == GameManager::State::Results) g->TryToRelease(true);
        });
    if (ActiveToolHolder* tools = ToolHolder()) {
        _grabTool = tools->OnGrabTool().SubscribeScoped([this] { SetFrameworkGrabberEnabled(false); });
        _releaseTool = tools->OnReleaseTool().SubscribeScoped([this] { SetFrameworkGrabberEnabled(true); });
    }
}

}  // namespace Game::Mobile
