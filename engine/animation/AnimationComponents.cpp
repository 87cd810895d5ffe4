/*
 * Describes the serialized fields of the spring bones and their colliders, then registers both
 * types. Each RecordFields specialisation returns a tuple pairing a content name with a member
 * pointer; the registration function adds the shape enum and the two components to the registry.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/SpringBoneCollider.h"
#include "engine/animation/SpringBones.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/MathFields.h"

namespace engine {

// Serialized fields under their content names (camelCase), read from the components' private members.
template <>
struct RecordFields<SpringBoneCollider> {
    // The members are private, so this relies on the friend declaration in the collider's class.
    // The pointers name the members directly and not the setters, which hold the range checks.
    static constexpr auto Fields() {
        return std::make_tuple(
                Field("shape", &SpringBoneCollider::_shape), Field("center", &SpringBoneCollider::_center),
                Field("radius", &SpringBoneCollider::_radius), Field("height", &SpringBoneCollider::_height),
                Field("direction", &SpringBoneCollider::_direction), Field("size", &SpringBoneCollider::_size));
    }
};
template <>
struct RecordFields<SpringBones> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("stiffness", &SpringBones::_stiffness), Field("drag", &SpringBones::_drag),
                               Field("gravity", &SpringBones::_gravity), Field("hitRadius", &SpringBones::_hitRadius),
                               Field("stepTime", &SpringBones::_stepTime), Field("rootBones", &SpringBones::_rootBones),
                               Field("colliders", &SpringBones::_colliders));
    }
};

void RegisterAnimationComponents() {
    // The collider's shape field is of this enum type, so its names are registered ahead of the
    // component.
    ComponentRegistry::RegisterEnum<SpringBoneCollider::Shape>("SpringBoneColliderShape");
    ComponentRegistry::Register<SpringBoneCollider>("SpringBoneCollider");
    ComponentRegistry::Register<SpringBones>("SpringBones");
}

}  // namespace engine
