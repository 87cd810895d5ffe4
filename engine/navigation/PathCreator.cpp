/*
 * Builds a Bezier path from the component's points on first use and samples it through the
 * component's transform.
 */
#include "engine/navigation/PathCreator.h"

#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/io/Log.h"

namespace engine {

PathCreator::PathCreator() : points(BezierPath().Points()) {}

BezierPath& PathCreator::Path() {
    if (!_built) {
        // Set before the attempt, so rejected points are warned about once and the default path
        // stays; later changes to points do not trigger a rebuild.
        _built = true;
        try {
            _path = BezierPath(points);
        } catch (const std::invalid_argument& e) {
            Log::Warning(std::string("PathCreator keeps its default path: ") + e.what(), this);
        }
    }
    return _path;
}

Vector3 PathCreator::GetPointAtTime(float t, EndOfPathInstruction end) {
    return GetTransform()->TransformPoint(Path().GetPointAtTime(t, end));
}

}  // namespace engine
