#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
}

namespace Voq {

class VoqPlayerController;

/// Keeps a character controller that sits on another object than the rig's VoqPlayerController under the head:
/// every frame the controller slides under the head, and the camera rig is put back so the view stays put.
class CharacterConstraint : public engine::MonoBehaviour {
public:
    void OnCreated() override;
    void OnFrame() override { CheckCharacterCollisionMove(); }

    virtual void CheckCharacterCollisionMove();

protected:
    engine::Ref<VoqPlayerController> voqController;
    engine::Ref<engine::CharacterController> character;
};

}  // namespace Voq
