/*
 * Turns the engine's touch list into finger events once a frame and then derives the pinch from
 * the same list. A finger enters _down when its down is raised and leaves it just before its up,
 * so listeners get one up for each down. Focus loss, a pause or disabling moves the fingers from
 * _down to _ignored, where they stay silent until they end or vanish from the list. The UI flags
 * are kept apart, by finger index, and hold from the down until the up has been raised.
 */
#include "mobile/input/MobileInputs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/StableSort.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "mobile/input/LockUI.h"

namespace Game::Mobile {

namespace {

// A distance is never negative, so a negative value can stand for "no distance yet"; UpdatePinch
// tests for it with a plain comparison against zero.
constexpr float kNotMeasured = -std::numeric_limits<float>::max();

bool Ends(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

}  // namespace

// At 400 dpi the factor is 0.5: a drag of 40 pixels, a tenth of an inch, becomes 20 units, the
// same as on any other screen that reports its density.
float MobileInputs::ScalingFactor() {
    const float dpi = engine::Input::ScreenDpi();
    return dpi > 0.0f ? 200.0f / dpi : 1.0f;
}

// The pointer leads into _flags and may dangle once an entry is added, so use it at once and do
// not keep it.
MobileInputs::FingerFlags* MobileInputs::Flags(int index) {
    for (FingerFlags& f : _flags)
        if (f.index == index) return &f;
    return nullptr;
}

const MobileInputs::FingerFlags* MobileInputs::Flags(int index) const {
    for (const FingerFlags& f : _flags)
        if (f.index == index) return &f;
    return nullptr;
}

bool MobileInputs::LastClickStartWasOverUI(int index) const {
    const FingerFlags* f = Flags(index);
    return f && f->overUI;
}

bool MobileInputs::LastClickStartWasOverLockUI(int index) const {
    const FingerFlags* f = Flags(index);
    return f && f->overLockUI;
}

void MobileInputs::OnStarted() {
    _flags.reserve(10);
    _down.reserve(10);
    _ignored.reserve(10);
    _tmpRaycastResults.reserve(16);
}

void MobileInputs::OnEnabled() {
    // Fingers already on the screen when the input comes on are not ours: they start nothing until they lift.
    if (!engine::Engine::Current()) return;
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        // Fingers that begin in this very frame are left out, so ProcessTouches can still report
        // their down.
        if (!Ends(t.phase) && t.phase != engine::TouchPhase::Began) _ignored.push_back(t.fingerId);
    }
}

void MobileInputs::OnDisabled() { ReleaseAllFingers(); }

void MobileInputs::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) ReleaseAllFingers();
}

void MobileInputs::OnApplicationPause(bool paused) {
    if (paused) ReleaseAllFingers();
}

void MobileInputs::ReleaseAllFingers() {
    // Each finger leaves the list before its up is raised, so a listener that releases again finds it gone.
    while (!_down.empty()) {
        const DownFinger f = _down.back();
        _down.pop_back();
        // The index must be ignored before the up is raised: the finger may still be on the
        // screen, and its later touches have to raise nothing.
        if (std::find(_ignored.begin(), _ignored.end(), f.index) == _ignored.end()) _ignored.push_back(f.index);
        OnFingerUp(Finger{f.index, f.position});
    }
    SetIsPinchActive(false);
    _lastTouchesDist = kNotMeasured;
}

void MobileInputs::OnFrame() {
    ProcessTouches();
    UpdatePinch();
}

void MobileInputs::ProcessTouches() {
    const int count = engine::Input::TouchCount();
    const auto listedNow = [count](int index) {
        for (int t = 0; t < count; ++t)
            if (engine::Input::GetTouch(t).fingerId == index) return true;
        return false;
    };
    // An ignored finger that is gone frees its index for the next finger that gets it.
    std::erase_if(_ignored, [&](int index) { return !listedNow(index); });
    // A finger we reported down that the input no longer lists has gone without an end: it ends now.
    for (std::size_t i = _down.size(); i-- > 0;) {
        if (!listedNow(_down[i].index)) {
            const DownFinger f = _down[i];
            _down.erase(_down.begin() + static_cast<std::ptrdiff_t>(i));
            OnFingerUp(Finger{f.index, f.position});
        }
    }
    for (int t = 0; t < count; ++t) {
        const engine::Touch touch = engine::Input::GetTouch(t);
        const int index = touch.fingerId;
        const auto ignored = std::find(_ignored.begin(), _ignored.end(), index);
        if (ignored != _ignored.end()) {
            // The end of an ignored finger passes without an event, since its up was raised at the
            // release or its down was never reported. From here the index is free again.
            if (Ends(touch.phase)) _ignored.erase(ignored);
            continue;
        }
        auto down = std::find_if(_down.begin(), _down.end(), [index](const DownFinger& f) { return f.index == index; });
        if (down == _down.end()) {
            // Only a beginning finger starts; one seen first in the middle of its life is not ours.
            if (touch.phase != engine::TouchPhase::Began) continue;
            // Listed before the down is raised, so a listener that releases all fingers finds this
            // one too.
            _down.push_back({index, touch.position});
            OnFingerDown(Finger{index, touch.position});
            // A finger that began and moved within one frame reports its move after its down.
            if (touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f)
                OnFingerMove(index, touch.deltaPosition);
            continue;
        }
        // Kept up to date because a finger that vanishes or is released early gets its up at this
        // last known position.
        down->position = touch.position;
        // A lifting finger may carry a last stretch of movement; it is reported before the up so
        // that no part of the drag is lost.
        if (touch.phase == engine::TouchPhase::Moved ||
            (Ends(touch.phase) && (touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f)))
            OnFingerMove(index, touch.deltaPosition);
        if (Ends(touch.phase)) {
            // Listeners of the move may have released every finger (a pause); look the finger up again.
            auto still =
                    std::find_if(_down.begin(), _down.end(), [index](const DownFinger& f) { return f.index == index; });
            // ReleaseAllFingers has already raised this finger's up; going on would raise a second
            // one.
            if (still == _down.end()) continue;
            _down.erase(still);
            OnFingerUp(Finger{index, touch.position});
        }
    }
}

void MobileInputs::OnFingerDown(const Finger& finger) {
    bool overUI = false, overLockUI = false;
    // The flags are stored before the event goes out, so its listeners can already ask whether
    // this down was over UI.
    CollectPointerOverUIData(finger.screenPosition, overUI, overLockUI);
    if (FingerFlags* f = Flags(finger.index)) {
        f->overUI = overUI;
        f->overLockUI = overLockUI;
    } else {
        _flags.push_back({finger.index, overUI, overLockUI});
    }
    _onClickStart.Invoke(finger);
}

void MobileInputs::OnFingerMove(int index, engine::Vector2 pixelDelta) {
    if (std::isnan(pixelDelta.x) || std::isnan(pixelDelta.y)) return;
    _onDrag.Invoke(index, pixelDelta * ScalingFactor());
}

void MobileInputs::OnFingerUp(const Finger& finger) {
    // Raised before the flags are cleared, so listeners of the up can still ask where the finger
    // went down.
    _onClickEnd.Invoke(finger);
    if (FingerFlags* f = Flags(finger.index)) {
        f->overUI = false;
        f->overLockUI = false;
    }
}

void MobileInputs::CollectPointerOverUIData(engine::Vector2 screenPosition, bool& overUI, bool& overLockUI) {
    overUI = false;
    overLockUI = false;
    engine::GraphicRaycaster* raycaster = graphicRaycaster.Get();
    if (!raycaster) return;
    _pointerData.position = screenPosition;
    _tmpRaycastResults.clear();
    raycaster->Raycast(_pointerData, _tmpRaycastResults);
    // Front-most first, as the event system orders hits.
    engine::StableSort(_tmpRaycastResults.begin(), _tmpRaycastResults.end(),
                       [](const engine::RaycastResult& a, const engine::RaycastResult& b) {
                           // Sorting order decides and depth only breaks ties: a hit with order 1
                           // and depth 0 comes before one with order 0 and depth 9. Equal hits
                           // keep the raycaster's order.
                           if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
                           return a.depth > b.depth;
                       });
    overUI = !_tmpRaycastResults.empty();
    LockUI* lock = nullptr;
    for (const engine::RaycastResult& hit : _tmpRaycastResults) {
        engine::GameObject* o = hit.gameObject.Get();
        LockUI* l = o ? o->GetComponent<LockUI>() : nullptr;
        // The front-most element with forceLockInput wins, even when plain UI lies in front of it.
        if (l && l->forceLockInput) {
            lock = l;
            break;
        }
    }
    // Clearing overUI also clears overLockUI below. Plain UI thus gives true and false, a lock
    // gives true and true, and a lock with forceIgnoreUI gives false and false, even with other UI
    // under the finger.
    if (lock && lock->forceIgnoreUI) overUI = false;
    overLockUI = lock && overUI;
}

void MobileInputs::UpdatePinch() {
    int found = 0;
    engine::Touch pair[2];
    const int count = engine::Input::TouchCount();
    for (int t = 0; t < count && found < 2; ++t) {
        const engine::Touch touch = engine::Input::GetTouch(t);
        if (!Ends(touch.phase)) pair[found++] = touch;
    }
    if (found < 2) {
        _lastTouchesDist = kNotMeasured;
        SetIsPinchActive(false);
        return;
    }
    // The first frame with two fingers takes its own distance as the start, so a pinch that begins
    // with a move in that frame reports a change of 0.
    if (_lastTouchesDist < 0.0f) _lastTouchesDist = engine::Vector2::Distance(pair[0].position, pair[1].position);
    // Fingers that rest keep both the measured distance and an active pinch; only a lifted finger
    // or a release ends it.
    if (pair[0].phase != engine::TouchPhase::Moved && pair[1].phase != engine::TouchPhase::Moved) return;
    const float d = engine::Vector2::Distance(pair[0].position, pair[1].position);
    // Old minus new: closing from 400 to 200 pixels gives 200, and spreading gives a negative
    // value.
    _touchDist = _lastTouchesDist - d;
    _lastTouchesDist = d;
    SetIsPinchActive(true);
    _onPinch.Invoke(_touchDist * ScalingFactor());
}

void MobileInputs::SetIsPinchActive(bool active) {
    // Only a real change raises an event, so starts and ends alternate, and two fingers that never
    // moved cause no end.
    if (_isPinchActive == active) return;
    _isPinchActive = active;
    if (active)
        _onPinchStart.Invoke();
    else
        _onPinchEnd.Invoke();
}

}  // namespace Game::Mobile
