#pragma once

namespace engine {
class SpringBones;
}

namespace Game {

/// A feeder of a customer's spring bones (the customer work implements it): it hands the bones of its object
/// their colliders. The customer holds its feeders through this, and the phone switches the bones off and on.
class ISpringBonesController {
public:
    virtual ~ISpringBonesController() = default;
    /// The spring bones of the feeder's object, or null.
    virtual engine::SpringBones* GetSpringBones() = 0;
};

}  // namespace Game
