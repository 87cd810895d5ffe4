#pragma once

#include <memory>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class T>
struct RecordFields;

class Mesh;

/// Which way a line's ribbon faces: the rendering camera, or its transform's local z axis.
enum class LineAlignment { View = 0, TransformZ = 1 };

/// A polyline drawn as a ribbon facing the rendering camera (or its transform's z axis), with widths and colours
/// blended along it.
class LineRenderer : public Renderer {
public:
    /// Number of points.
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    /// Resizes the point list (new points at the origin).
    void SetPositionCount(int count) { _positions.resize(count < 0 ? 0 : count); }
    /// A point; throws std::out_of_range outside the list.
    Vector3 GetPosition(int index) const { return _positions.at(index); }
    /// Moves a point; throws std::out_of_range outside the list.
    void SetPosition(int index, Vector3 position) { _positions.at(index) = position; }
    /// Replaces every point.
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    /// Every point.
    const std::vector<Vector3>& Positions() const { return _positions; }
    /// Points are world positions (true) or local to the transform.
    bool UseWorldSpace() const { return _worldSpace; }
    void SetUseWorldSpace(bool world) { _worldSpace = world; }
    /// Joins the last point back to the first.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// Width at the first and last point, world units.
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    /// Colour at the first and last point.
    /// Width along the line (time 0 at the first point, 1 at the last); when it has keys it replaces the start and
    /// end widths.
    const AnimationCurve& WidthCurve() const { return _widthCurve; }
    void SetWidthCurve(AnimationCurve curve) { _widthCurve = std::move(curve); }
    /// Scales every width.
    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { _widthMultiplier = multiplier; }
    /// Extra vertices rounding each end (kept for content; the ribbon is drawn with square ends).
    int NumCapVertices() const { return _numCapVertices; }
    void SetNumCapVertices(int count) { _numCapVertices = count < 0 ? 0 : count; }
    LineAlignment Alignment() const { return _alignment; }
    void SetAlignment(LineAlignment alignment) { _alignment = alignment; }
    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }

    /// Builds the ribbon (in world space) facing viewDirection into out.
    void BakeMesh(Mesh& out, Vector3 viewDirection) const;

    Bounds WorldBounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& items) const override;

private:
    friend struct RecordFields<LineRenderer>;  // serialized fields, listed where the type registers
    std::vector<Vector3> _positions;
    bool _worldSpace = true;
    bool _loop = false;
    float _startWidth = 1.0f, _endWidth = 1.0f;
    AnimationCurve _widthCurve;
    float _widthMultiplier = 1.0f;
    int _numCapVertices = 0;
    LineAlignment _alignment = LineAlignment::View;
    Color _startColor{1, 1, 1, 1}, _endColor{1, 1, 1, 1};
    mutable std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
