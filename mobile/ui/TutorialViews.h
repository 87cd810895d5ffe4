#pragma once

// The hints of the phone's tutorials on the HUD: each view shows its content while its tutorial is active. The view's
// own object stays active (so it can follow its tutorial from the start); what it shows and hides is its content.
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Mobile {

class TutorialBase;
class TutorialController;

/// The marker of the tutorial layer (MobileUI's tutorial screen).
class TutorialScreen final : public engine::MonoBehaviour {};

/// The common pattern: when first started it follows its tutorial's OnStateChange and shows exactly while the
/// tutorial is active.
class TutorialView : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> content;  ///< the hint's authored content; its own object when unset

    /// Whether the hint shows now.
    bool IsShown() const;
    void OnStarted() override;

protected:
    virtual TutorialBase* Tutorial(TutorialController& controller) const = 0;
    TutorialBase* CurrentTutorial() const;
    virtual void UpdateState();
    virtual void SetActive(bool isActive);
    /// Called once after the common subscription when it is started.
    virtual void OnViewStarted() {}

    engine::ScopedSubscription _stateChange;
};

class RotateCameraTutorialView final : public TutorialView {
public:
    ENGINE_FIELDS(RotateCameraTutorialView, content)

protected:
    TutorialBase* Tutorial(TutorialController& controller) const override;
    void OnViewStarted() override;

private:
    engine::ScopedSubscription _thresholdReached;
};

class PickToolTutorialView final : public TutorialView {
public:
    int targetLevelIndex = 1;
    float delayBeforeShow = 1.5f;
    engine::Ref<engine::Transform> alignWithToolView;

    void OnLateFrame() override;
    ENGINE_FIELDS(PickToolTutorialView, content, targetLevelIndex, delayBeforeShow, alignWithToolView)

protected:
    TutorialBase* Tutorial(TutorialController& controller) const override;
    void UpdateState() override;
    void SetActive(bool isActive) override;

private:
    engine::Routine ScheduledShow();
    void Align();
    engine::Coroutine _scheduledShow;
};

class ActivateToolTutorialView final : public TutorialView {
public:
    ENGINE_FIELDS(ActivateToolTutorialView, content)

protected:
    TutorialBase* Tutorial(TutorialController& controller) const override;
};

/// Also plays the edit-mode joystick's animation while shown.
class UseEditModeCameraTutorialView final : public TutorialView {
public:
    ENGINE_FIELDS(UseEditModeCameraTutorialView, content)

protected:
    TutorialBase* Tutorial(TutorialController& controller) const override;
    void SetActive(bool isActive) override;
};

class EditModeZoomTutorialView final : public TutorialView {
public:
    ENGINE_FIELDS(EditModeZoomTutorialView, content)

protected:
    TutorialBase* Tutorial(TutorialController& controller) const override;
};

class EditModeJobIsDoneTutorialView final : public TutorialView {
public:
    ENGINE_FIELDS(EditModeJobIsDoneTutorialView, content)

protected:
    TutorialBase* Tutorial(TutorialController& controller) const override;
};

/// Moves itself right after placeNextTo among that element's siblings when started.
class GameModeJobIsDoneTutorialView final : public TutorialView {
public:
    engine::Ref<engine::Transform> placeNextTo;
    ENGINE_FIELDS(GameModeJobIsDoneTutorialView, content, placeNextTo)

    void OnStarted() override;

protected:
    TutorialBase* Tutorial(TutorialController& controller) const override;
};

}  // namespace Game::Mobile
