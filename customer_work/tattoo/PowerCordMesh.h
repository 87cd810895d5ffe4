#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace Game {

/// A tube mesh round a chain of world points, rebuilt in place: every array is allocated once, by the constructor.
class PowerCordMesh {
public:
    /// The frame of the tube at one point of the chain.
    struct PathVertex {
        engine::Vector3 tangent;  ///< unit, along the chain
        engine::Vector3 normal;   ///< unit, across it (zero where the frame degenerates)
    };

    /// Allocates the arrays and the mesh ("PowerCord") for points.size() rings of cylinderResolution vertices of
    /// radius meshThickness (metres), then builds the tube round points.
    PowerCordMesh(std::span<const engine::Vector3> points, int cylinderResolution, float meshThickness);

    /// The mesh; its vertices are world positions.
    const std::shared_ptr<engine::Mesh>& Value() const { return _value; }
    /// Rebuilds the tube round points (as many as the constructor was given).
    void UpdatePoints(std::span<const engine::Vector3> points);
    /// A tangent and a normal per point, the normal carried along by double reflection from world up (or world
    /// back when the chain starts within 60 degrees of straight up). pathVertices holds points.size() entries.
    static void CalcNormals(std::span<const engine::Vector3> points, std::span<PathVertex> pathVertices);
    /// 6 x resolutionU x (pointsAmount - 1) indices; 0 without points.
    int CalculateTrianglesArraySize() const;

    int PointsAmount() const { return _pointsAmount; }
    int ResolutionU() const { return _resolutionU; }
    const std::vector<engine::Vector3>& Vertices() const { return _vertices; }
    const std::vector<PathVertex>& PathVertices() const { return _pathVertices; }

private:
    std::shared_ptr<engine::Mesh> _value;
    int _pointsAmount = 0;
    int _resolutionU = 0;
    float _thickness = 0.0f;
    std::vector<engine::Vector3> _vertices;
    std::vector<engine::Vector3> _uvs;
    std::vector<int> _triangles;
    std::vector<PathVertex> _pathVertices;
};

}  // namespace Game
