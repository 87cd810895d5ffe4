#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/BezierPath.h"

namespace engine {

/// Holds an authored Bezier path in this object's local space and samples it in world space.
class PathCreator : public MonoBehaviour {
public:
    /// Authored points, local: anchor, control, control, anchor, ... (3 n + 1). Read once, on first use.
    std::vector<Vector3> points;

    PathCreator();

    /// The path, local to this object; built from `points` on first use (the default path, with a warning, when
    /// their count is not 3 n + 1).
    BezierPath& Path();
    /// The world point at normalised time t along the path's length.
    Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop);
    /// The path's length, local units.
    float Length() { return Path().Length(); }

    ENGINE_FIELDS(PathCreator, points)

private:
    BezierPath _path;
    bool _built = false;
};

}  // namespace engine
