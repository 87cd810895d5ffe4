#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Voq {
class Grabbable;
class Grabber;
class GrabbablesInTrigger;
}  // namespace Voq

namespace Game::Mobile {

class ActivePropHolder;
class AdsLockRaycaster;
class ActiveToolController;
class ActiveToolHolder;
class IMobileProp;
class MobileActiveTool;
class MobileGrabberStateController;

/// The phone's single entry point for taking and letting go: at most one thing is held, nothing new is taken while
/// a tool is held (it must be put away first), and a held prop is put back on its stand when something else is
/// taken. Entering the results lets go of everything at once.
class MobileGrabber final : public engine::MonoBehaviour {
public:
    engine::Ref<MobileGrabberStateController> state;
    /// The rig's framework grabber: enabled while no tool is held, so it keeps reporting hovered grabbables.
    engine::Ref<Voq::Grabber> grabber;
    engine::Ref<Voq::GrabbablesInTrigger> grabbablesInTrigger;  ///< its closest remote grabbable is hovered
    engine::Ref<ActiveToolController> activeToolController;
    engine::Ref<ActivePropHolder> propHolder;
    engine::Ref<AdsLockRaycaster> adsLockRaycaster;  ///< focuses the rewarded-advertisement locks it touches

    ActiveToolController* GetActiveToolController() const { return activeToolController.Get(); }
    void SetActiveToolController(ActiveToolController* controller);
    Voq::Grabber* Grabber() const { return grabber.Get(); }
    ActiveToolHolder* ToolHolder() const;
    ActivePropHolder* PropHolder() const { return propHolder.Get(); }
    Voq::GrabbablesInTrigger* GrabbablesInTrigger() const { return grabbablesInTrigger.Get(); }
    MobileGrabberStateController* State() const { return state.Get(); }

    /// False while a tool is held.
    bool CanGrab() const;
    /// A tapped tool (raises the pick event on success); a tool locked behind an advertisement is not taken.
    bool TryToGrab(MobileActiveTool* tool);
    /// A tapped prop.
    bool TryToGrab(IMobileProp* prop);
    /// The hovered grabbable (grab button): its tool, else its prop.
    bool TryToGrab(Voq::Grabbable* grabbable);
    /// Lets go of the tool, then of the prop.
    void TryToRelease(bool instant);

    void OnStarted() override;

    ENGINE_FIELDS(MobileGrabber, state, grabber, grabbablesInTrigger, activeToolController, propHolder,
                  adsLockRaycaster)

private:
    void SetFrameworkGrabberEnabled(bool enabled);

    engine::ScopedSubscription _stateChanged, _grabTool, _releaseTool;
};

}  // namespace Game::Mobile
