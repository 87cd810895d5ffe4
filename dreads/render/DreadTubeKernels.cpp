#include "dreads/render/DreadTubeKernels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/utils/QuadBezierUtils.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"

namespace Game {

namespace {

using engine::Vector3;

// One ring frame per ring entry. The frame's side axis is perpendicular to the tangent and to the up direction the
// CPU keeps for the curve's plane, so a bending curve keeps its sides without flipping; the twist compensation
// turns the texture around the tube as the curve leaves the up direction. Threads first .. first + count - 1 of a
// one-dimensional dispatch, the bindings looked up once.
void ComputeCurvePoints(const engine::ComputeContext& c, std::size_t first, std::size_t count, engine::Vector3Int) {
    const int pointCount = c.Int("PointCount");
    const int sideCount = c.Int("SideCount");
    const float twist = c.Float("_VTwistCompensation");
    const engine::Vector4 upDir = c.Vector("_UpDir");
    const auto control = c.Buffer("BezierPoints")->As<Vector3>();
    const auto rings = c.Buffer("_InCurvePoints")->As<InCurvePointData>();
    auto frames = c.Buffer("CurvePoints")->As<CurvePointData>();
    const Vector3 up(upDir.x, upDir.y, upDir.z);
    const std::size_t end = std::min(first + count, static_cast<std::size_t>(std::max(pointCount, 0)));
    for (std::size_t i = first; i < end; ++i) {
        const InCurvePointData ring = rings[i];
        const Vector3 centre = QuadBezierUtils::EvalBezierPoint(control[0], control[1], control[2], ring.t);
        Vector3 tangent = QuadBezierUtils::EvalBezierTangent(control[0], control[1], control[2], ring.t);
        if (tangent.SqrMagnitude() < 1e-12f) tangent = control[2] - control[0];
        tangent = tangent.SqrMagnitude() < 1e-12f ? Vector3(0, 0, 1) : tangent.Normalized();
        Vector3 side = Vector3::Cross(up, tangent);
        if (side.SqrMagnitude() < 1e-10f) side = Vector3::Cross(Vector3(1, 0, 0), tangent);
        side = side.Normalized();
        const Vector3 ringUp = Vector3::Cross(tangent, side);
        const Vector3 centreShifted = centre + tangent * ring.tangentShift;
        CurvePointData& out = frames[i];
        out.baseMatrix = engine::Matrix4x4({side.x * ring.radius, side.y * ring.radius, side.z * ring.radius, 0},
                                           {ringUp.x * ring.radius, ringUp.y * ring.radius, ringUp.z * ring.radius, 0},
                                           {tangent.x * ring.tangentShift, tangent.y * ring.tangentShift,
                                            tangent.z * ring.tangentShift, twist},
                                           {centreShifted.x, centreShifted.y, centreShifted.z, 1});
        out.t = ring.t + ring.extraU;
        out.vertexStartIdx = static_cast<std::uint32_t>(i * static_cast<std::size_t>(sideCount));
    }
}

// One vertex per ring and side: ring j's vertices are j x SideCount .. j x SideCount + SideCount - 1.
void ComputeSideVertices(const engine::ComputeContext& c, std::size_t first, std::size_t count, engine::Vector3Int) {
    const int sideCount = c.Int("SideCount");
    const int vertexCount = c.Int("VertexCount");
    if (sideCount < 1) return;
    const auto frames = c.Buffer("CurvePoints")->As<CurvePointData>();
    const auto sides = c.Buffer("Sides")->As<SideData>();
    auto vertices = c.Buffer("Vertices")->As<VertexData>();
    const std::size_t n = static_cast<std::size_t>(sideCount);
    const std::size_t end = std::min(first + count, static_cast<std::size_t>(std::max(vertexCount, 0)));
    for (std::size_t i = first; i < end; ++i) {
        const CurvePointData& frame = frames[i / n];
        const SideData& s = sides[i % n];
        const engine::Matrix4x4& m = frame.baseMatrix;
        const Vector3 c0(m.m00, m.m10, m.m20), c1(m.m01, m.m11, m.m21), c2(m.m02, m.m12, m.m22),
                c3(m.m03, m.m13, m.m23);
        const Vector3 radial = c0 * s.normal.x + c1 * s.normal.y;
        Vector3 normal = radial + c2;
        normal = normal.SqrMagnitude() < 1e-20f ? Vector3(0, 0, 1) : normal.Normalized();
        VertexData& v = vertices[frame.vertexStartIdx + i % n];
        v.position = c3 + radial;
        v.normal = normal;
        v.uv = engine::Vector2(frame.t, s.percent + m.m32);
    }
}

}  // namespace

void RegisterDreadTubeKernels() {
    engine::ComputeShader::RegisterKernelFunction("Dreads/ComputeCurvePoints",
                                                  engine::ComputeKernelRangeFunction(ComputeCurvePoints));
    engine::ComputeShader::RegisterKernelFunction("Dreads/ComputeSideVertices",
                                                  engine::ComputeKernelRangeFunction(ComputeSideVertices));
}

}  // namespace Game
