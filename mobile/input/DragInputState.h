#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "mobile/input/MobileInputs.h"

namespace engine {
class Camera;
}

namespace Game::Mobile {

/// One drag consumer's view of the fingers: captures one finger at a time, optionally refusing fingers that went
/// down over UI or over lock UI. Several states may capture the same finger; each decides for itself. Subscribed to
/// its inputs for its whole life.
class DragInputState {
public:
    DragInputState(MobileInputs& inputs, bool allowInputAboveUI, bool allowInputAboveLockUI);
    /// A world-tap handler's set-up: the phone player's camera into camera (left as it is without one), and a state
    /// over the phone's inputs that takes fingers above UI but not above lock UI, its click start and end handed to
    /// the two callbacks. Null when the scene has no phone controller or inputs.
    static std::unique_ptr<DragInputState> ForWorldTaps(engine::Ref<engine::Camera>& camera,
                                                        std::function<void(const Finger&)> onClickStart,
                                                        std::function<void(const Finger&)> onClickEnd);
    DragInputState(const DragInputState&) = delete;
    DragInputState& operator=(const DragInputState&) = delete;

    engine::Event<const Finger&>& OnClickStart() { return _onClickStart; }
    engine::Event<engine::Vector2>& OnDrag() { return _onDrag; }
    /// Raised before the capture is let go: listeners still see IsInputActive.
    engine::Event<const Finger&>& OnClickEnd() { return _onClickEnd; }

    bool IsInputActive() const { return _activeTouchIndex >= 0; }
    /// The captured finger's index, -1 when none.
    int ActiveTouchIndex() const { return _activeTouchIndex; }
    /// Filter results of the last finger examined.
    bool WasClickStartedAboveUI() const { return _wasClickStartedAboveUI; }
    bool WasClickStartedAboveLockUI() const { return _wasClickStartedAboveLockUI; }

private:
    void Start(const Finger& finger);
    void Drag(int index, engine::Vector2 delta);
    void End(const Finger& finger);

    engine::Ref<MobileInputs> _inputs;
    bool _allowInputAboveUI, _allowInputAboveLockUI;
    int _activeTouchIndex = -1;
    bool _wasClickStartedAboveUI = false, _wasClickStartedAboveLockUI = false;
    engine::Event<const Finger&> _onClickStart, _onClickEnd;
    engine::Event<engine::Vector2> _onDrag;
    engine::ScopedSubscription _start, _drag, _end;
};

}  // namespace Game::Mobile
