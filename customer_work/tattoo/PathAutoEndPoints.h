#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class PathCreator;
class Transform;
}  // namespace engine

namespace Game {

/// Keeps the end anchors of the path beside it on two transforms. The game always runs, so it works only with
/// runInPlayMode; a cable reads its path once, at its start.
class PathAutoEndPoints : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> origin;  ///< where the first anchor goes (optional); the cable's tool end
    engine::Ref<engine::Transform> target;  ///< where the last anchor goes (optional)
    bool runInPlayMode = false;
    engine::Ref<engine::PathCreator> pathCreator;

    /// Moves the anchors now (what each frame does while runInPlayMode is set).
    void MoveEndPoints();
    void OnFrame() override;

    ENGINE_FIELDS(PathAutoEndPoints, origin, target, runInPlayMode, pathCreator)
};

}  // namespace Game
