/*
 * Turns a tap on a scene object into its authored event, naming itself as consumer.
 */
#include "mobile/ui/SceneEventMobileInputHandler.h"

namespace Game::Mobile {

engine::GameObject* SceneEventMobileInputHandler::GetFinalConsumer() { return GetGameObject(); }

void SceneEventMobileInputHandler::OnMouseDown() { onMouseDown.Invoke(); }

}  // namespace Game::Mobile
