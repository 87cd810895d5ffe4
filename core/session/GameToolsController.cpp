/*
 * Collects the scene's hideable items and session tools, then handles them as a group: hidden and
 * dropped when a session ends, put back, shown and made grabbable when one starts. The start runs
 * as a coroutine on the host, so its effects come a frame or more after the call. Until Initialize
 * has run the lists are empty and the group steps do nothing.
 */
#include "core/session/GameToolsController.h"

#include "core/session/BatchToolsController.h"
#include "core/session/HideItem.h"
#include "core/session/ISessionTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/routine/Wait.h"

namespace Game {

GameToolsController::GameToolsController() = default;
GameToolsController::~GameToolsController() = default;

void GameToolsController::Initialize(engine::MonoBehaviour& host) {
    _hideables.clear();
    for (HideItem* item : engine::Object::FindObjectsOfType<HideItem>()) _hideables.emplace_back(item);
    _tools.clear();
    for (ISessionTool* tool : engine::Object::FindObjectsOfType<ISessionTool>())
        if (auto* component = dynamic_cast<engine::Component*>(tool)) _tools.push_back({component, tool});
    std::vector<engine::GameObject*> toolObjects;
    for (auto& entry : _tools) toolObjects.push_back(entry.component->GetGameObject());
    // On a repeated Initialize the old batcher is released before the new one is built.
    if (_batcher) _batcher->OnDestroyed();
    _batcher = std::make_unique<BatchToolsController>(toolObjects);
    OnStartGameSession(host, 0.0f);
}

template <class F>
void GameToolsController::ForEachTool(F&& f) {
    // A tool destroyed since the collection is skipped before its raw interface pointer is
    // touched.
    for (auto& entry : _tools)
        if (entry.component) f(*entry.tool);
}

void GameToolsController::SetSceneElementsVisible(bool isVisible) {
    for (auto& item : _hideables)
        if (item) item->SetVisible(isVisible);
    ForEachTool([isVisible](ISessionTool& tool) { tool.SetVisible(isVisible); });
}

void GameToolsController::DropAllTools() {
    ForEachTool([](ISessionTool& tool) { tool.ForceDrop(); });
}

void GameToolsController::ResetToolPositions() {
    ForEachTool([](ISessionTool& tool) { tool.TeleportItem(true); });
}

void GameToolsController::EnableToolGrabbing(bool isEnable) {
    ForEachTool([isEnable](ISessionTool& tool) { tool.EnableGrabbing(isEnable); });
}

engine::Coroutine GameToolsController::OnStartGameSession(engine::MonoBehaviour& host, float delayBeforeEnable) {
    return host.StartCoroutine(StartRoutine(delayBeforeEnable));
}

engine::Routine GameToolsController::StartRoutine(float delay) {
    // A zero or negative delay still waits for the next frame.
    if (delay > 0.0f)
        co_await engine::Wait::Seconds(delay);
    else
        co_await engine::Wait::NextFrame();
    // Positions are reset before the tools are shown, so hidden tools do not visibly jump; the
    // event comes last, when they can already be grabbed.
    ResetToolPositions();
    SetSceneElementsVisible(true);
    EnableToolGrabbing(true);
    _afterStartGameSession.Invoke();
}

void GameToolsController::OnDestroyed() {
    if (_batcher) _batcher->OnDestroyed();
}

void GameToolsController::OnEndGameSession() {
    SetSceneElementsVisible(false);
    DropAllTools();
}

}  // namespace Game
