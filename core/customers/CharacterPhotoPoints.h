#pragma once

#include <optional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

class HairstyleCameraPoint;

/// The camera points of a customer template's target pictures, in their order.
class CharacterPhotoPoints : public engine::MonoBehaviour {
public:
    /// The active camera points among the children (this object included), looked up on first use.
    const std::vector<HairstyleCameraPoint*>& HairstylePoints();

private:
    std::optional<std::vector<HairstyleCameraPoint*>> _points;
};

}  // namespace Game
