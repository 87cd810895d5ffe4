#pragma once

#include "customer_work/feedback/QelOutline.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Game {

/// Shows its object's outline while a hand may take it: a near or remote candidate of a hand, not held, and
/// grabbable. The hooks change the flags; the outline follows each candidate change and each enabling.
class GrabbableOutlineActivator : public Voq::GrabbableEvents {
public:
    bool outlineOnNearGrab = true;
    bool outlineOnRemoteGrab = true;

    bool IsOutlineShown() const { return _outlineShown; }

    void OnCreated() override;
    void OnEnabled() override { UpdateOutline(); }
    void OnDisabled() override;
    void OnGrab(Voq::Grabber* grabber) override;
    void OnRelease() override;
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;
    void OnBecomesClosestGrabbable(Voq::ControllerHand hand) override;
    void OnNoLongerClosestGrabbable(Voq::ControllerHand hand) override;
    void OnBecomesClosestRemoteGrabbable(Voq::ControllerHand hand) override;
    void OnNoLongerClosestRemoteGrabbable(Voq::ControllerHand hand) override;

    ENGINE_FIELDS(GrabbableOutlineActivator, outlineOnNearGrab, outlineOnRemoteGrab)

private:
    void UpdateOutline();

    engine::Ref<QelOutline> _outline;
    bool _grabbed = false, _nearCandidate = false, _remoteCandidate = false, _outlineShown = false;
};

}  // namespace Game
