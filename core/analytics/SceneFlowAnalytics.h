#pragma once

#include <chrono>
#include <string>

namespace engine {
class Scene;
}

namespace Lumbrix::Analytics {

/// Scene start and exit events; nothing calls Init in this edition, so none is sent.
class SceneFlowAnalytics {
public:
    static constexpr const char* SceneStartEventName = "scene_start";
    static constexpr const char* SceneExitEventName = "scene_exit";
    static constexpr const char* SceneNameParamName = "scene_name";
    static constexpr const char* SceneTimeParamName = "time_in_scene_s";

    /// Reports the active scene and follows later changes (once, however often called).
    static void Init();
    /// "scene_start" of name.
    static void TrackSceneStart(const std::string& name);
    /// "scene_exit" of name with the whole seconds since start.
    static void TrackSceneExit(const std::string& name, std::chrono::system_clock::time_point start);

private:
    static void OnSceneLoaded(const engine::Scene* scene);
};

}  // namespace Lumbrix::Analytics
