#pragma once

#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class Animator;
}

namespace Game::Mobile {

class SessionProgressView;

/// Plays the finish button's attention animation while the session is ready to be finished, and keeps that state
/// across the button being hidden and shown.
class FinishSessionButtonAnimator : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ReadyForFinishParameter = "ReadyForFinish";

    engine::Ref<engine::Animator> animator;
    engine::Ref<SessionProgressView> sessionProgressView;

    void Play() { SetReadyForFinish(true); }
    void Stop() { SetReadyForFinish(false); }
    void SetReadyForFinish(bool ready);
    bool IsAnimationActive() const { return _isAnimationActive; }

    void OnStarted() override;
    void OnEnabled() override { SetReadyForFinish(_isAnimationActive); }

    ENGINE_FIELDS(FinishSessionButtonAnimator, animator, sessionProgressView)

private:
    bool _isAnimationActive = false;
    engine::ScopedSubscription _ready, _notReady;
};

}  // namespace Game::Mobile
