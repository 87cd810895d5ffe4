#pragma once

#include "engine/content/EnumNames.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Game::Mobile {

class MobileGrabber;

/// What the grab button may do.
enum class MobileGrabberState : int { None = 0, Idle = 1, ReadyForGrab = 2, ToolGrabbed = 3 };
ENGINE_ENUM_NAMES(MobileGrabberState, None, Idle, ReadyForGrab, ToolGrabbed)

/// Tells the grab button every frame whether a tool is held, or whether the hovered grabbable may be taken.
class MobileGrabberStateController final : public engine::MonoBehaviour {
public:
    MobileGrabberState CurrentState() const { return _currentState; }
    engine::Event<MobileGrabberState>& OnStateChanged() { return _onStateChanged; }

    void OnStarted() override;
    void OnFrame() override;

private:
    MobileGrabberState Evaluate() const;

    MobileGrabberState _currentState = MobileGrabberState::None;
    engine::Ref<MobileGrabber> _mobileGrabber;
    engine::Event<MobileGrabberState> _onStateChanged;
};

}  // namespace Game::Mobile
