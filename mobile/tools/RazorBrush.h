#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshCollider;
class Transform;
}  // namespace engine

namespace Game::Mobile {

/// Operations for authored content: a rest point beside the razor's brush, and a move onto the head's surface.
class RazorBrush final : public engine::MonoBehaviour {
public:
    /// Creates "<name>-DefaultPoint" beside itself, at its pose.
    void Init();
    /// Moves to the point of headCollider closest to the default point.
    void MoveToAHead(engine::MeshCollider* headCollider);

private:
    engine::Ref<engine::Transform> _defaultPoint;
};

}  // namespace Game::Mobile
