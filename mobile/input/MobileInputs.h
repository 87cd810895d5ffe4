#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class EventSystem;
class GraphicRaycaster;
}  // namespace engine

namespace Game::Mobile {

/// One finger on the screen: its slot (stable while it is down) and where it is, in pixels.
struct Finger {
    int index = -1;
    engine::Vector2 screenPosition;
};

/// The phone's touch input: turns the engine's touches into finger down, move and up events, remembers for each
/// finger whether it went down over the UI (or over lock UI), scales drag deltas to units of 1/200 inch and detects
/// two-finger pinches. A cancelled touch ends like a lifted one; losing focus, pausing or disabling the component
/// lifts every finger that is down, and such a finger is ignored until it really ends.
class MobileInputs final : public engine::MonoBehaviour {
public:
    /// Runs before the components that listen to it, so a frame's touches reach them in that frame.
    static constexpr int kExecutionOrder = -900;

    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;  ///< UI test of a screen point (none: never over UI)
    engine::Ref<engine::EventSystem> eventSystem;            ///< the UI event system of the pointer record

    engine::Event<const Finger&>& OnClickStart() { return _onClickStart; }
    /// Finger index and delta in units of 1/200 inch.
    engine::Event<int, engine::Vector2>& OnDrag() { return _onDrag; }
    engine::Event<const Finger&>& OnClickEnd() { return _onClickEnd; }
    /// Change of the pinch fingers' distance since the last step, in 1/200 inch; positive while they close in.
    engine::Event<float>& OnPinch() { return _onPinch; }
    engine::Event<>& OnPinchStart() { return _onPinchStart; }
    engine::Event<>& OnPinchEnd() { return _onPinchEnd; }

    /// Whether the finger's last down was over UI; false for an index never seen or lifted since.
    bool LastClickStartWasOverUI(int index) const;
    /// Whether the finger's last down was over lock UI.
    bool LastClickStartWasOverLockUI(int index) const;
    bool IsPinchActive() const { return _isPinchActive; }
    /// 200 / screen dpi, or 1 when the screen reports no dpi.
    static float ScalingFactor();
    /// Raises the up of every finger that is down; those fingers are ignored until they end.
    void ReleaseAllFingers();
    /// Fingers currently down (as reported to listeners).
    int FingersDown() const { return static_cast<int>(_down.size()); }

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    ENGINE_FIELDS(MobileInputs, graphicRaycaster, eventSystem)

private:
    struct FingerFlags {
        int index;
        bool overUI;
        bool overLockUI;
    };
    struct DownFinger {
        int index;
        engine::Vector2 position;
    };

    void ProcessTouches();
    void OnFingerDown(const Finger& finger);
    void OnFingerMove(int index, engine::Vector2 pixelDelta);
    void OnFingerUp(const Finger& finger);
    void CollectPointerOverUIData(engine::Vector2 screenPosition, bool& overUI, bool& overLockUI);
    void UpdatePinch();
    void SetIsPinchActive(bool active);
    FingerFlags* Flags(int index);
    const FingerFlags* Flags(int index) const;

    engine::Event<const Finger&> _onClickStart, _onClickEnd;
    engine::Event<int, engine::Vector2> _onDrag;
    engine::Event<float> _onPinch;
    engine::Event<> _onPinchStart, _onPinchEnd;
    std::vector<FingerFlags> _flags;  // per finger index, reused
    std::vector<DownFinger> _down;    // fingers whose down was reported and whose up was not
    std::vector<int> _ignored;        // fingers released early (focus loss), ignored until they end
    bool _isPinchActive = false;
    float _touchDist = 0.0f;
    float _lastTouchesDist = 0.0f;
    engine::PointerEventData _pointerData;
    std::vector<engine::RaycastResult> _tmpRaycastResults;
};

}  // namespace Game::Mobile
