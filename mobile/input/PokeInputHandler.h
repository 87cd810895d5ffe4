#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Game::Mobile {

class DragInputState;
class PokeController;
struct Finger;

/// While the next customer waits (NewCustomer), a tap of at most 0.2 s pokes where the finger lifts.
class PokeInputHandler final : public engine::MonoBehaviour {
public:
    static constexpr float MaxTapTime = 0.2f;  ///< seconds of real time

    engine::Ref<PokeController> pokeController;

    /// The game is ready and in NewCustomer.
    static bool CanHandle();

    ~PokeInputHandler() override;
    void OnStarted() override;

    ENGINE_FIELDS(PokeInputHandler, pokeController)

private:
    void HandleClickStart(const Finger& finger);
    void HandleClickEnd(const Finger& finger);

    engine::Ref<engine::Camera> _camera;
    std::unique_ptr<DragInputState> _dragInputState;
    float _clickStartTime = 0.0f;
};

}  // namespace Game::Mobile
