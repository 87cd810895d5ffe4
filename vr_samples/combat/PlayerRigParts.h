#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Log.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/locomotion/PlayerClimbing.h"
#include "vr_framework/locomotion/PlayerGravity.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"

namespace Voq::Samples {

/// The parts of the player's rig that the movement tools push: found on the object tagged "Player" and its
/// children (the rigid body on that object itself).
struct PlayerRigParts {
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerGravity> playerGravity;
    engine::Ref<PlayerClimbing> playerClimbing;
    engine::Ref<engine::Rigidbody> playerRigid;

    /// Looks the rig up; without a "Player" object logs "No player object found." and finds nothing.
    static PlayerRigParts Find() {
        PlayerRigParts parts;
        engine::GameObject* player = engine::GameObject::FindWithTag("Player");
        if (!player) {
            engine::Log::Info("No player object found.");
            return parts;
        }
        parts.characterController = player->GetComponentInChildren<engine::CharacterController>();
        parts.smoothLocomotion = player->GetComponentInChildren<SmoothLocomotion>();
        parts.playerGravity = player->GetComponentInChildren<PlayerGravity>();
        parts.playerClimbing = player->GetComponentInChildren<PlayerClimbing>();
        parts.playerRigid = player->GetComponent<engine::Rigidbody>();
        return parts;
    }

    void ToggleGravity(bool on) const {
        if (PlayerGravity* g = playerGravity.Get()) g->ToggleGravity(on);
    }

    /// Moves a character-controller rig by motion: through the smooth locomotion (so held objects follow) or the
    /// controller itself. A rigid-body rig is pushed by the caller in the physics step.
    void MoveCharacter(engine::Vector3 motion) const {
        if (SmoothLocomotion* smooth = smoothLocomotion.Get()) {
            if (smooth->ControllerType == PlayerControllerType::CharacterController) smooth->MoveCharacter(motion);
        } else if (engine::CharacterController* cc = characterController.Get()) {
            cc->Move(motion);
        }
    }
};

}  // namespace Voq::Samples
