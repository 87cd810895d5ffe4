#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// The body of the framework's player rig. The grab code only looks it up: grabbables cache it, and grab points
/// find the rig's grabbers among its children. Height calibration reads the head height and rewrites the offset.
class VoqPlayerController : public engine::MonoBehaviour {
public:
    /// Height offset between the body's feet and the camera rig.
    float CharacterControllerYOffset = -0.025f;
    /// The head camera's local height in the tracking space.
    float CameraHeight = 0.0f;
};

}  // namespace Voq
