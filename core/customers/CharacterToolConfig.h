#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"

namespace Game {

/// A sitting customer's limits for the phone's tool point: where round the head the point may go (read by the phone
/// edition's active tool controller).
class CharacterToolConfig final : public engine::MonoBehaviour {
public:
    /// From the facing value (-1 behind the head .. 1 in front of the face) to the largest allowed dot product of the
    /// direction from the point to the head centre with the head's up axis.
    engine::AnimationCurve spherePointToToolDotLimit = engine::AnimationCurve::Constant(-1.0f, 1.0f, 0.99f);
    /// The head collider's forward axis is its up axis (models authored lying down); else its up axis.
    bool useForwardHeadDirAsUp = true;

    const engine::AnimationCurve& SpherePointToToolDotLimit() const { return spherePointToToolDotLimit; }
    bool UseForwardHeadDirAsUp() const { return useForwardHeadDirAsUp; }

    ENGINE_FIELDS(CharacterToolConfig, useForwardHeadDirAsUp)
};

}  // namespace Game
