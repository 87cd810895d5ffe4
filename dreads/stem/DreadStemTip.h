#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Game {

class GrabbableFeedback;

/// The grabbable tip of a dread stem. It is posed either by a hand of the grab
/// framework or by a manual poser (the dread grower tool holding it by code);
/// while posed it defines the end of the stem's curve.
class DreadStemTip : public Voq::GrabbableEvents {
public:
    enum class PoserType { Grabber = 0, Manual = 1 };

    /// A tool that poses the tip by code.
    class IManualPoser {
    public:
        virtual ~IManualPoser() = default;
        virtual void OnBeginPosing(DreadStemTip* tip) = 0;
        virtual void OnEndPosing(DreadStemTip* tip) = 0;
    };

    engine::Ref<Voq::Grabbable> grabbable;
    engine::Ref<GrabbableFeedback> grabFeedback;

    ENGINE_FIELDS(DreadStemTip, grabbable, grabFeedback)

    /// Posing began.
    engine::Event<PoserType> onStartPosing;
    /// Posing ended; the flag says whether the release may glue the tip.
    engine::Event<PoserType, bool> onStopPosing;
    /// A hand's closest grabbable is now this tip.
    engine::Event<Voq::ControllerHand> onBecomeGrabTarget;
    engine::Event<Voq::ControllerHand> onNoLongerGrabTarget;

    bool IsManuallyPosed() const { return _manualPoser != nullptr; }
    bool IsPosedByGrabber() const;
    bool IsBeingPosed() const { return IsManuallyPosed() || IsPosedByGrabber(); }
    Voq::Grabbable* Grabbable() const;
    GrabbableFeedback* GrabFeedback() const { return grabFeedback.Get(); }

    /// Hands the tip to a manual poser, taking it from a hand (without gluing) or
    /// from another poser.
    void SetManualPoser(IManualPoser* poser);
    /// Ends the manual pose.
    void ResetManualPoser();
    /// Lets a holding hand release the tip.
    void ResetGrabPoser();
    /// Ends any pose without gluing.
    void ForceReleasePoser();

    void OnCreated() override;
    void OnDisabled() override;
    void OnGrab(Voq::Grabber* grabber) override;
    void OnRelease() override;
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    void OnBecomesClosestGrabbable(Voq::ControllerHand hand) override;
    void OnNoLongerClosestGrabbable(Voq::ControllerHand hand) override;

private:
    IManualPoser* _manualPoser = nullptr;
    bool _programmaticAllowGlueTip = true;
};

}  // namespace Game
