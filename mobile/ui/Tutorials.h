#pragma once

// The phone's seven tutorials: plain objects owned by the TutorialController. Each switches itself active when its
// moment has come and completes when the player does what it asks; the hint views follow IsActive and OnStateChange.
#include <functional>
#include <vector>

#include "core/analytics/TutorialEvents.h"
#include "core/io/Loaders.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "mobile/input/ControlState.h"

namespace Game {
class GameTool;
}

namespace Game::Mobile {

using Lumbrix::Analytics::TutorialId;

/// What every tutorial has: its analytics id, the active flag with its change event, and the listeners it holds.
class TutorialBase {
public:
    explicit TutorialBase(TutorialId id) : _id(id) {}
    virtual ~TutorialBase() = default;
    TutorialBase(const TutorialBase&) = delete;
    TutorialBase& operator=(const TutorialBase&) = delete;

    TutorialId GetTutorialId() const { return _id; }
    bool IsActive() const { return _isActive; }
    /// Raised on every change of IsActive.
    engine::Event<>& OnStateChange() { return _onStateChange; }

protected:
    /// A change raises OnStateChange; a switch to active also sends the tutorial-start event.
    void SetActive(bool value);
    /// Sends the tutorial-finish event.
    void TrackFinish() const;
    /// Keeps a listener until RemoveListeners (or the tutorial's end).
    void Keep(engine::ScopedSubscription subscription) { _listeners.push_back(std::move(subscription)); }
    /// Removes every listener the tutorial holds.
    void RemoveListeners();

    /// Keeps a run-time listener of a component's authored event; it is removed only while the component exists.
    template <class Component, class Event>
    void KeepSerialized(Component* owner, Event& (Component::*event)(), std::function<void()> listener) {
        if (!owner) return;
        engine::Ref<Component> ref(owner);
        const engine::SubscriptionId id = (owner->*event)().AddListener(std::move(listener));
        _authored.push_back([ref, event, id] {
            if (Component* o = ref.Get()) (o->*event)().RemoveListener(id);
        });
    }

private:
    TutorialId _id;
    bool _isActive = false;
    engine::Event<> _onStateChange;
    std::vector<engine::ScopedSubscription> _listeners;
    std::vector<std::function<void()>> _authored;
};

/// A one-shot tutorial: its completion flag lives in the tutorials save record and, once set, the tutorial never
/// listens again.
class SavedTutorial : public TutorialBase {
public:
    SavedTutorial(TutorialId id, bool ::IO::Loaders::TutorialsState::*flag) : TutorialBase(id), _flag(flag) {}
    /// Sets the flag and saves the record at once, removes the listeners, hides itself and sends the finish event.
    void Complete();
    /// Whether the saved flag is set.
    bool IsCompleted() const;
    /// Adds the listeners unless the flag is set.
    void Init();

protected:
    virtual void Subscribe() = 0;

private:
    bool ::IO::Loaders::TutorialsState::*_flag;
};

/// Shown on the first level's session until the player has turned the camera by minCameraAngleToComplete degrees
/// in total and lifted the finger.
class RotateCameraTutorial final : public TutorialBase {
public:
    RotateCameraTutorial() : TutorialBase(TutorialId::SceneModeRotateCamera) {}
    float minCameraAngleToComplete = 40.0f;

    /// Raised when the accumulated rotation first reaches the threshold (the hint hides; the tutorial ends when the
    /// drag does).
    engine::Event<>& OnTutorialStart() { return _onTutorialStart; }
    float AccumulatedAngle() const { return _cameraAccumulatedAngle; }
    void Init();

    ENGINE_FIELDS(RotateCameraTutorial, minCameraAngleToComplete)

private:
    void HandleState(int state);
    void HandleRotated();
    void HandleRotationFinished();
    static engine::Quaternion CameraRotation();

    engine::Event<> _onTutorialStart;
    engine::Quaternion _lastCameraRotation;
    float _cameraAccumulatedAngle = 0.0f;
    engine::ScopedSubscription _state, _rotated, _finished;
};

/// Once the camera tutorial is over, turns the camera to the scenario's tutorial tool, outlines it and waits until
/// the player picks that tool.
class PickToolTutorial final : public TutorialBase {
public:
    PickToolTutorial() : TutorialBase(TutorialId::SceneModePickTool) {}
    ~PickToolTutorial() override { StopFocus(); }
    float delayBeforeFocus = 1.0f;
    float focusTime = 0.5f;
    engine::Ease focusEase = engine::Ease::InOutQuad;
    engine::Color outlineColor{0.0f, 1.0f, 0.0f, 1.0f};

    /// Set once the camera has turned to the tool; never reset.
    bool IsReady() const { return _isReady; }
    GameTool* TutorialTool() const { return _tutorialTool.Get(); }
    void Init(RotateCameraTutorial& rotateCameraTutorial);
    /// Stops the focus routine (the controller calls it when it goes).
    void StopFocus();

    ENGINE_FIELDS(PickToolTutorial, delayBeforeFocus, focusTime, focusEase, outlineColor)

private:
    void HandleState(int state);
    void TryToActivateTutorial();
    void HandlePickedTool(GameTool* tool);
    engine::Routine EndOfFrameActivation();
    engine::Routine FocusRoutine();

    RotateCameraTutorial* _rotateCameraTutorial = nullptr;
    engine::Ref<GameTool> _tutorialTool;
    bool _isReady = false;
    engine::ScopedSubscription _state, _waitForCamera, _pick;
    engine::Coroutine _activation, _focus;
};

/// EditMode the first time: turn a tool on.
class ActivateToolTutorial final : public SavedTutorial {
public:
    ActivateToolTutorial();

private:
    void Subscribe() override;
};

/// After the first tool was turned on: turn the edit-mode camera.
class UseEditModeCameraTutorial final : public SavedTutorial {
public:
    UseEditModeCameraTutorial();
    void Init(TutorialBase& editModeJobIsDone);

private:
    void Subscribe() override;
    void UpdateState();
    TutorialBase* _jobIsDone = nullptr;
};

/// After the edit-mode camera was turned: zoom.
class EditModeZoomTutorial final : public SavedTutorial {
public:
    EditModeZoomTutorial();
    void Init(TutorialBase& useEditModeCamera, TutorialBase& editModeJobIsDone);

private:
    void Subscribe() override;
    void UpdateState();
    TutorialBase* _useCamera = nullptr;
    TutorialBase* _jobIsDone = nullptr;
};

/// In EditMode with the look ready for finish: leave edit mode.
class EditModeJobIsDoneTutorial final : public SavedTutorial {
public:
    EditModeJobIsDoneTutorial();

private:
    void Subscribe() override;
    void UpdateState();
};

/// Outside EditMode with the look ready for finish: press finish.
class GameModeJobIsDoneTutorial final : public SavedTutorial {
public:
    GameModeJobIsDoneTutorial();

private:
    void Subscribe() override;
    void UpdateState();
};

}  // namespace Game::Mobile
