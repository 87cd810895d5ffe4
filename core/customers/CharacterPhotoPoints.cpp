/*
 * Searches for the camera points once and keeps the list, even an empty one, so points activated
 * later are missed.
 */
#include "core/customers/CharacterPhotoPoints.h"

#include "core/customers/HairstyleCameraPoint.h"
#include "engine/core/GameObject.h"

namespace Game {

const std::vector<HairstyleCameraPoint*>& CharacterPhotoPoints::HairstylePoints() {
    if (!_points) _points = GetGameObject()->GetComponentsInChildren<HairstyleCameraPoint>(false);
    return *_points;
}

}  // namespace Game
