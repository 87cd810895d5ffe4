#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class Component;
class MonoBehaviour;
}  // namespace engine

namespace Game {

class BatchToolsController;
class HideItem;
class ISessionTool;

/// Shows, hides, resets and drops the salon's tools and hideable items around each session. The items and tools
/// are collected once, at initialisation (active objects only); objects made later are not managed.
class GameToolsController {
public:
    GameToolsController();
    ~GameToolsController();
    GameToolsController(const GameToolsController&) = delete;
    GameToolsController& operator=(const GameToolsController&) = delete;

    /// Collects the scene's hideable items and tools, batches the tools' sprites, then OnStartGameSession(host, 0).
    void Initialize(engine::MonoBehaviour& host);
    /// SetVisible on every existing hideable item, then on every tool.
    void SetSceneElementsVisible(bool isVisible);
    /// ForceDrop on every tool.
    void DropAllTools();
    /// Every tool back to its starting place.
    void ResetToolPositions();
    /// EnableGrabbing on every tool.
    void EnableToolGrabbing(bool isEnable);
    /// A new customer: items and tools hidden.
    void OnSetupNewGame() { SetSceneElementsVisible(false); }
    /// Starts, on host, the routine that brings the tools back after delayBeforeEnable seconds (next frame at the
    /// earliest); returns its handle.
    engine::Coroutine OnStartGameSession(engine::MonoBehaviour& host, float delayBeforeEnable);
    /// Items and tools hidden, then every tool dropped.
    void OnEndGameSession();
    /// Raised when the tools are back after a session start.
    engine::Event<>& AfterStartGameSession() { return _afterStartGameSession; }
    /// The owner is destroyed: the sprite batcher is released.
    void OnDestroyed();
    /// The tools' sprite batcher (null before initialisation).
    BatchToolsController* SpriteBatcher() const { return _batcher.get(); }
    /// The collected items.
    const std::vector<engine::Ref<HideItem>>& SceneHideables() const { return _hideables; }

private:
    engine::Routine StartRoutine(float delay);

    std::vector<engine::Ref<HideItem>> _hideables;
    struct Tool {
        engine::Ref<engine::Component> component;  // the tool's component, to know it still exists
        ISessionTool* tool = nullptr;
    };
    template <class F>
    void ForEachTool(F&& f);

    std::vector<Tool> _tools;
    std::unique_ptr<BatchToolsController> _batcher;
    engine::Event<> _afterStartGameSession;
};

}  // namespace Game
