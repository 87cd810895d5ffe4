#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Tracks whether a spray's trigger volume touches the customer's eyes (objects named "EyeTrigger"), unless the
/// main hair ("SM_MainHair") lies in between. Nothing reads it in code; it is there for authored use.
class SprayTrigger : public engine::MonoBehaviour {
public:
    bool isCollidingWithEyes = false;
    /// Names of the objects whose colliders are inside, one entry per collider.
    const std::vector<std::string>& CollidersInsideTrigger() const { return collidersInsideTrigger; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool Holds(const std::string& name) const;
    std::vector<std::string> collidersInsideTrigger;
};

}  // namespace Game
