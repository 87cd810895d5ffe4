#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "mobile/input/IMobileInputHandler.h"

namespace Game::Mobile {

/// Forwards taps on its own collider to the tap handler of another object.
class InputHandlerProxy final : public engine::MonoBehaviour, public IMobileInputHandler {
public:
    engine::Ref<engine::GameObject> targetHandlerGo;

    engine::GameObject* GetFinalConsumer() override { return targetHandlerGo.Get(); }
    /// The target's handler, looked up at start; nothing without one.
    void OnMouseDown() override;
    void OnStarted() override;

    ENGINE_FIELDS(InputHandlerProxy, targetHandlerGo)

private:
    IMobileInputHandler* Target() const;

    engine::Ref<engine::Object> _targetHandler;
};

}  // namespace Game::Mobile
