#pragma once

#include <string>

#include "engine/content/EnumNames.h"
#include "services_kit/analytics/IAnalyticsEvent.h"
#include "services_kit/analytics/LevelContext.h"

namespace Lumbrix::Analytics {

/// The phone edition's tutorials; the member name is what is sent.
enum class TutorialId : int {
    SceneModeRotateCamera = 10,
    SceneModePickTool = 20,
    EditModeActivateTool = 30,
    EditModeRotateCamera = 40,
    EditModeZoom = 50,
    EditModeJobIsDone = 60,
    GameModeJobIsDone = 70,
};
ENGINE_ENUM_NAMES(TutorialId, SceneModeRotateCamera, SceneModePickTool, EditModeActivateTool, EditModeRotateCamera,
                  EditModeZoom, EditModeJobIsDone, GameModeJobIsDone)

/// A tutorial's level and id, as the kit receives them.
class BaseTutorialEvent : public Services::Analytics::IAnalyticsEvent {
public:
    /// Of this level and tutorial.
    BaseTutorialEvent(Services::Analytics::LevelContext levelContext, std::string tutorialId)
        : LevelContext(std::move(levelContext)), TutorialId(std::move(tutorialId)) {}
    /// "LevelContext: …, TutorialId: …".
    std::string ToString() const override {
        return "LevelContext: " + LevelContext.ToString() + ", TutorialId: " + TutorialId;
    }
    Services::Analytics::LevelContext LevelContext;
    std::string TutorialId;
};

/// A tutorial started.
class StartTutorialEvent final : public BaseTutorialEvent {
public:
    using BaseTutorialEvent::BaseTutorialEvent;
};

/// A tutorial finished.
class FinishTutorialEvent final : public BaseTutorialEvent {
public:
    using BaseTutorialEvent::BaseTutorialEvent;
};

}  // namespace Lumbrix::Analytics
