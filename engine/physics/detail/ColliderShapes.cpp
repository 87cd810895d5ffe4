#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Geometry.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

// Collider shapes: building their Bullet form, closest points, mesh coordinates and bounds.
namespace engine::detail {

std::unique_ptr<btCollisionShape> BuildShape(const ColliderRec& c, ColliderBullet& out) {
    const ShapeDesc& d = c.desc;
    Vector3 s = Abs(c.scale);
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            Vector3 half = Vector3::Scale(Abs(d.size), s) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside boxes; a thin box must not be smaller than its margin.
            float minHalf = std::min({half.x, half.y, half.z});
            box->setMargin(std::min(0.04f, std::max(minHalf * 0.5f, 0.0001f)));
            return box;
        }
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::fabs(d.radius) * std::max({s.x, s.y, s.z}));
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float radialScale = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float r = std::fabs(d.radius) * radialScale;
            float h = std::fabs(d.height) * s[axis];
            float cyl = std::max(0.0f, h - 2 * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ShapeDesc::Kind::ConvexMesh: {
            if (!d.mesh || d.mesh->vertices.empty()) return std::make_unique<btEmptyShape>();
            auto hull = std::make_unique<btConvexHullShape>();
            if (d.mesh)
                for (const Vector3& v : d.mesh->vertices) hull->addPoint(ToBt(v), false);
            hull->recalcLocalAabb();
            hull->setLocalScaling(ToBt(c.scale));
            hull->setMargin(0.001f);
            return hull;
        }
        case ShapeDesc::Kind::ConcaveMesh: {
            if (!d.mesh || d.mesh->indices.size() < 3 || d.mesh->vertices.empty())
                return std::make_unique<btEmptyShape>();
            const MeshShapeData& m = *d.mesh;
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(m.indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
            part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
            part.m_numVertices = static_cast<int>(m.vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(m.vertices.data());
            part.m_vertexStride = sizeof(Vector3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            out.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
            out.meshInterface->addIndexedMesh(part, PHY_INTEGER);
            auto shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true, true);
            if (c.scale != Vector3::One()) shape->setLocalScaling(ToBt(c.scale));
            shape->setMargin(0.0f);
            return shape;
        }
    }
    return std::make_unique<btEmptyShape>();
}

Vector3 PhysicsWorld::ClosestPoint(const ColliderRec& c, Vector3 point) const {
    Pose pose = ColliderShapePose(*this, c);
    Pose inv = Inverse(pose);
    Vector3 p = inv.rotation * point + inv.position;  // shape-local, scaled units
    Vector3 s = Abs(c.scale);
    Vector3 q = p;
    switch (c.desc.kind) {
        case ShapeDesc::Kind::Box: {
            Vector3 half = Vector3::Scale(Abs(c.desc.size), s) * 0.5f;
            q = Vector3::Min(Vector3::Max(p, -half), half);
            break;
        }
        case ShapeDesc::Kind::Sphere: {
            float r = std::fabs(c.desc.radius) * std::max({s.x, s.y, s.z});
            if (p.Magnitude() > r) q = p.Normalized() * r;
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(c.desc.direction, 0, 2);
            float radial = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float r = std::fabs(c.desc.radius) * radial;
            float half = std::max(0.0f, std::fabs(c.desc.height) * s[axis] * 0.5f - r);
            Vector3 onAxis;
            onAxis[axis] = std::clamp(p[axis], -half, half);
            Vector3 d = p - onAxis;
            if (d.Magnitude() > r) q = onAxis + d.Normalized() * r;
            break;
        }
        case ShapeDesc::Kind::ConvexMesh:
        case ShapeDesc::Kind::ConcaveMesh: {
            if (!c.desc.mesh || c.desc.mesh->indices.size() < 3) break;
            const MeshShapeData& m = *c.desc.mesh;
            auto v = [&](std::uint32_t i) { return Vector3::Scale(m.vertices[i], c.scale); };
            Vector3 centroid;
            for (const Vector3& x : m.vertices) centroid += Vector3::Scale(x, c.scale);
            centroid /= static_cast<float>(m.vertices.size());
            bool inside = c.desc.kind == ShapeDesc::Kind::ConvexMesh;
            float best = std::numeric_limits<float>::max();
            for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                if (m.indices[t] >= m.vertices.size() || m.indices[t + 1] >= m.vertices.size() ||
                    m.indices[t + 2] >= m.vertices.size())
                    continue;
                Vector3 a = v(m.indices[t]), b = v(m.indices[t + 1]), cc = v(m.indices[t + 2]);
                Vector3 onTri = Geometry::ClosestPointOnTriangle(p, a, b, cc);
                float d = (onTri - p).SqrMagnitude();
                if (d < best) {
                    best = d;
                    q = onTri;
                }
                if (inside) {
                    Vector3 n = Vector3::Cross(b - a, cc - a);
                    if (Vector3::Dot(n, (a + b + cc) / 3.0f - centroid) < 0) n = -n;
                    if (Vector3::Dot(p - a, n) > 0) inside = false;
                }
            }
            if (inside) q = p;
            break;
        }
    }
    return pose.rotation * q + pose.position;
}

bool PhysicsWorld::MeshCoordinates(const ColliderRec& c, int triangle, Vector3 point, Vector3& barycentric,
                                   Vector2& uv) const {
    if (c.desc.kind != ShapeDesc::Kind::ConcaveMesh || !c.desc.mesh || triangle < 0) return false;
    const MeshShapeData& m = *c.desc.mesh;
    std::size_t base = static_cast<std::size_t>(triangle) * 3;
    if (base + 2 >= m.indices.size()) return false;
    std::uint32_t i0 = m.indices[base], i1 = m.indices[base + 1], i2 = m.indices[base + 2];
    if (i0 >= m.vertices.size() || i1 >= m.vertices.size() || i2 >= m.vertices.size()) return false;
    Pose pose = ColliderShapePose(*this, c);
    // Poses hold unit rotations: the conjugate is the inverse.
    Quaternion conj{-pose.rotation.x, -pose.rotation.y, -pose.rotation.z, pose.rotation.w};
    Vector3 local = conj * (point - pose.position);
    auto scaled = [&](std::uint32_t i) { return Vector3::Scale(m.vertices[i], c.scale); };
    barycentric = Geometry::Barycentric(local, scaled(i0), scaled(i1), scaled(i2));
    uv = m.uv.size() == m.vertices.size()
                 ? m.uv[i0] * barycentric.x + m.uv[i1] * barycentric.y + m.uv[i2] * barycentric.z
                 : Vector2::Zero();
    return true;
}

void PhysicsWorld::Bounds(const ColliderRec& c, Vector3& min, Vector3& max) const {
    Pose pose = ColliderShapePose(*this, c);
    if (!c.bullet || !c.bullet->shape) {
        min = max = pose.position;
        return;
    }
    btVector3 mn, mx;
    c.bullet->shape->getAabb(PoseToBt(pose), mn, mx);
    min = FromBt(mn);
    max = FromBt(mx);
}

}  // namespace engine::detail
