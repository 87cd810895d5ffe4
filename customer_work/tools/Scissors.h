#pragma once

#include <memory>
#include <vector>

#include "customer_work/feedback/RandomAudioPlayer.h"
#include "customer_work/tools/ScissorsBrush.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/routine/Coroutine.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/hands/HandPose.h"

namespace Game {

/// The headset scissors: each trigger press closes the blades, plays the closing sound and lets the cutting heads
/// paint for 0.1 s; each release of the trigger opens them. Closed with the heads off after start and every
/// release of the tool. The phone reaches the trigger handlers only.
class Scissors : public engine::MonoBehaviour {
public:
    static constexpr const char* CloseScissorsParam = "closeScissors";
    static constexpr float CutTime = 0.1f;

    std::shared_ptr<Voq::HandPose> openScissorsPose, closedScissorsPose;
    engine::Ref<RandomAudioPlayer> closeSound, openSound;

    /// The cutting heads collected at start.
    const std::vector<engine::Ref<ScissorsBrush>>& Brushes() const { return _brushes; }

    ENGINE_FIELDS(Scissors, openScissorsPose, closedScissorsPose, closeSound, openSound)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void SetScissorsClosed(bool closed);
    void SetBrushesActive(bool active);
    void OnTriggerDown();
    engine::Routine CutRoutine();

    std::vector<engine::Ref<ScissorsBrush>> _brushes;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Voq::Grabbable> _grabbable;
    engine::Ref<Voq::GrabbableSceneEvents> _events;
    engine::SubscriptionId _grab = 0, _release = 0, _down = 0, _up = 0;
};

}  // namespace Game
