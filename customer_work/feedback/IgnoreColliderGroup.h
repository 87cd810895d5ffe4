#pragma once

#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "vr_framework/grab/GrabPointTrigger.h"

namespace engine {
class Collider;
}

namespace Game {

/// Marker of a set of colliders on one object.
class ColliderGroup : public engine::MonoBehaviour {};

/// The salon's surfaces (counters, shelves) that tools may rest on.
class SurfaceColliderGroup : public ColliderGroup {};

/// Which groups a collider set ignores.
enum class IgnoreColliderGroupType : int { None = 0, Surface = 1, Tools = 2 };
ENGINE_ENUM_NAMES(IgnoreColliderGroupType, None, Surface, Tools)

/// When it starts, its own colliders stop colliding with the scene's surface group (the Tools flag has no effect).
class IgnoreColliderGroup : public engine::MonoBehaviour {
public:
    int ignoreColliderGroupType = 0;  ///< IgnoreColliderGroupType flags

    /// Takes the colliders on its object; with the Surface flag, ignores the surface group.
    void OnStarted() override;
    /// The physics ignores collisions between every own collider and every collider on the scene's first object of
    /// group T (inactive ones included); nothing without one.
    template <class T>
    void IgnoreColliderGroupOfType() {
        if (auto* group = engine::Object::FindObjectOfType<T>(true)) IgnoreCollidersOf(*group->GetGameObject());
    }

    ENGINE_FIELDS(IgnoreColliderGroup, ignoreColliderGroupType)

private:
    void IgnoreCollidersOf(engine::GameObject& other);

    std::vector<engine::Ref<engine::Collider>> _colliders;
};

/// Ignores the player's collider as well as the authored list: the object tagged "Player" is added when it starts.
class IgnorePlayerCollision : public Voq::IgnoreColliders {
public:
    void OnStarted() override;
};

}  // namespace Game
