#pragma once

#include "core/analytics/TimeUtils.h"
#include "core/utils/Singleton.h"
#include "engine/content/JsonMapper.h"
#include "engine/routine/Routine.h"

namespace Game {

/// The menu scene's manager: reports the time spent in the menu when the scene goes (not when the application
/// quits) and, when asked by the scene's content, grants the idle achievement after five minutes in the menu.
class MainMenuManager : public Quendal::Utils::Singleton<MainMenuManager> {
public:
    static constexpr float AfkSeconds = 300.0f;

    Lumbrix::Analytics::TimeUtils::UtcTime startSceneTime{};
    bool isAppQuitting = false;

    /// Starts the idle countdown while the idle achievement is still to be had.
    void CheckAFK();

    void OnStarted() override { startSceneTime = Lumbrix::Analytics::TimeUtils::NowUtc(); }
    void OnApplicationQuit() override { isAppQuitting = true; }
    void OnDestroyed() override;

private:
    engine::Routine AfkCountdown();
};

}  // namespace Game
