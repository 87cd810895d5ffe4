/*
 * Turns a collider's shape description and world scale into geometry, both as Bullet shapes and
 * for direct ray, closest-point and bounds queries. ScaledPrimitive gives the box, sphere and
 * capsule sizes to all of them, so built shapes and direct queries agree. Poses carry no scale:
 * queries move points into the shape's local frame, work there in scaled units and rotate the
 * result back. Mesh queries scale vertices as they read them, while Bullet gets the scale as local
 * scaling.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Geometry.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

// Collider shapes: building their Bullet form, closest points, mesh coordinates and bounds.
namespace engine::detail {

// Absolute values of scale and size make a mirrored object as large as its unmirrored twin. Mesh
// kinds fall through to the default and return an unfilled PrimitiveSize, so callers must check
// the kind first.
PrimitiveSize ScaledPrimitive(const ColliderRec& c) {
    const ShapeDesc& d = c.desc;
    Vector3 s = Abs(c.scale);
    PrimitiveSize p;
    switch (d.kind) {
        case ShapeDesc::Kind::Box:
            p.half = Vector3::Scale(Abs(d.size), s) * 0.5f;
            break;
        case ShapeDesc::Kind::Sphere:
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with
            // scale (1, 2, 3) becomes 1.5.
            p.radius = std::fabs(d.radius) * std::max({s.x, s.y, s.z});
            break;
        case ShapeDesc::Kind::Capsule: {
            // The direction indexes the scale vector below, so it is forced into 0..2.
            p.axis = std::clamp(d.direction, 0, 2);
            int axis = p.axis;
            float radialScale = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            p.radius = std::fabs(d.radius) * radialScale;
            float h = std::fabs(d.height) * s[axis];
            // Height includes both caps. Height 2 with radius 0.5 leaves a half height of 0.5, and
            // height 0.8 with the same radius leaves 0, which makes the capsule a sphere.
            p.halfHeight = std::max(0.0f, h - 2 * p.radius) * 0.5f;
            break;
        }
        default:
            break;
    }
    return p;
}

namespace {

// Entry distance of the ray o + t u (u unit) into a sphere of radius r about c, or -1 when it misses or starts
// inside.
double RaySphere(const double o[3], const double u[3], const double c[3], double r) {
    // Since u is a unit vector, the quadratic has a leading factor of 1. For a centre 5 ahead and
    // r = 1, b = -5, k = 24 and disc = 1, so the entry is at 5 - 1 = 4. A positive b means the ray
    // leads away from the centre.
    double m[3] = {o[0] - c[0], o[1] - c[1], o[2] - c[2]};
    double b = m[0] * u[0] + m[1] * u[1] + m[2] * u[2];
    double k = m[0] * m[0] + m[1] * m[1] + m[2] * m[2] - r * r;
    if (k <= 0) return -1;
    double disc = b * b - k;
    if (b > 0 || disc < 0) return -1;
    return -b - std::sqrt(disc);
}

}  // namespace

// Intersects the ray with the exact shape instead of its Bullet form. The distance and the outward
// world normal are written only on a hit. A start inside the shape and a ray without length both
// count as misses.
RayPrimitiveResult RayPrimitive(const ColliderRec& c, const btTransform& shapeWorld, const btVector3& from,
                                const btVector3& to, double& distance, btVector3& normal) {
    const ShapeDesc::Kind kind = c.desc.kind;
    if (kind != ShapeDesc::Kind::Box && kind != ShapeDesc::Kind::Sphere && kind != ShapeDesc::Kind::Capsule)
        return RayPrimitiveResult::NotPrimitive;
    // Shape-local ray in double precision: the basis is a rotation, so distances carry over unchanged.
    const btMatrix3x3& basis = shapeWorld.getBasis();
    const btVector3& origin = shapeWorld.getOrigin();
    double w[3] = {double(from.x()) - origin.x(), double(from.y()) - origin.y(), double(from.z()) - origin.z()};
    double dw[3] = {double(to.x()) - from.x(), double(to.y()) - from.y(), double(to.z()) - from.z()};
    double length = std::sqrt(dw[0] * dw[0] + dw[1] * dw[1] + dw[2] * dw[2]);
    // The negated comparison also turns away a length that is NaN.
    if (!(length > 0)) return RayPrimitiveResult::Miss;
    double o[3], u[3];
    for (int i = 0; i < 3; ++i) {
        // Local = basis transposed times world: column i of the basis.
        o[i] = basis[0][i] * w[0] + basis[1][i] * w[1] + basis[2][i] * w[2];
        // Dividing by the length makes u a unit vector, so each t below is a distance that can be
        // compared with the length.
        u[i] = (basis[0][i] * dw[0] + basis[1][i] * dw[1] + basis[2][i] * dw[2]) / length;
    }
    const PrimitiveSize size = ScaledPrimitive(c);
    double t = -1;
    double n[3] = {0, 0, 0};
    if (kind == ShapeDesc::Kind::Box) {
        const double h[3] = {size.half.x, size.half.y, size.half.z};
        // The ray is inside the box while it is between all three pairs of faces, from the latest
        // entry to the earliest exit. With half size 1, a start at x = -5 and direction +x, the x
        // faces give 4 and 6, so the ray enters at 4.
        double enter = -std::numeric_limits<double>::infinity(), leave = std::numeric_limits<double>::infinity();
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these faces would divide by zero. It either misses outright or is
            // not limited by this axis.
            if (u[i] == 0) {
                if (o[i] < -h[i] || o[i] > h[i]) return RayPrimitiveResult::Miss;
                continue;
            }
            double t0 = (-h[i] - o[i]) / u[i], t1 = (h[i] - o[i]) / u[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            leave = std::min(leave, t1);
        }
        if (axis < 0 || enter > leave || enter < 0) return RayPrimitiveResult::Miss;  // misses or starts inside
        t = enter;
        // The entry face looks back against the ray: moving towards +x it is the -x face, whose
        // normal is -1.
        n[axis] = u[axis] > 0 ? -1 : 1;
    } else {
        // A sphere is a capsule without a cylinder.
        const int a = kind == ShapeDesc::Kind::Capsule ? size.axis : 1;
        const double half = kind == ShapeDesc::Kind::Capsule ? size.halfHeight : 0.0;
        const double r = size.radius;
        // Inside when the origin is within r of the core segment.
        double inner[3] = {0, 0, 0};
        inner[a] = std::clamp(o[a], -half, half);
        double q[3] = {o[0] - inner[0], o[1] - inner[1], o[2] - inner[2]};
        // For a sphere the core segment shrinks to its centre. A start exactly on the surface
        // counts as inside here.
        if (q[0] * q[0] + q[1] * q[1] + q[2] * q[2] <= r * r) return RayPrimitiveResult::Miss;
        double centre[3] = {0, 0, 0};
        if (half > 0) {
            // The side: the infinite cylinder about the axis, kept where it lies between the caps.
            double aa = 0, bb = 0, cc = -r * r;
            for (int i = 0; i < 3; ++i) {
                if (i == a) continue;
                aa += u[i] * u[i];
                bb += o[i] * u[i];
                cc += o[i] * o[i];
            }
            double disc = bb * bb - aa * cc;
            // A ray along the axis has aa = 0 and cannot enter through the side. The start must
            // also lie outside the cylinder (cc > 0) and move towards the axis (bb < 0).
            if (aa > 0 && disc >= 0 && cc > 0 && bb < 0) {
                double s = (-bb - std::sqrt(disc)) / aa;
                double along = o[a] + s * u[a];
                if (along >= -half && along <= half) {
                    t = s;
                    for (int i = 0; i < 3; ++i) n[i] = i == a ? 0 : (o[i] + s * u[i]) / r;
                }
            }
        }
        // The capsule lies within its infinite cylinder, so a side hit between the caps is already
        // the first contact. The end spheres are tried only without one, and the nearer of their
        // two entries wins.
        if (t < 0) {
            for (double end : {-half, half}) {
                centre[a] = end;
                double s = RaySphere(o, u, centre, r);
                if (s >= 0 && (t < 0 || s < t)) {
                    t = s;
                    for (int i = 0; i < 3; ++i) n[i] = (o[i] + s * u[i] - centre[i]) / r;
                }
                // Both ends coincide for a sphere, so one test is enough.
                if (half == 0) break;
            }
        }
        if (t < 0) return RayPrimitiveResult::Miss;
    }
    // The ray was treated as endless up to here; a hit beyond its end point is dropped.
    if (t > length) return RayPrimitiveResult::Miss;
    distance = t;
    btVector3 local(static_cast<btScalar>(n[0]), static_cast<btScalar>(n[1]), static_cast<btScalar>(n[2]));
    normal = (basis * local).normalized();
    return RayPrimitiveResult::Hit;
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderRec& c, ColliderBullet& out) {
    const ShapeDesc& d = c.desc;
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            Vector3 half = ScaledPrimitive(c).half;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside boxes; a thin box must not be smaller than its margin.
            float minHalf = std::min({half.x, half.y, half.z});
            // A smallest half size of 0.5 gives the usual 0.04, 0.02 gives 0.01, and a flat box
            // still gets 0.0001.
            box->setMargin(std::min(0.04f, std::max(minHalf * 0.5f, 0.0001f)));
            return box;
        }
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(ScaledPrimitive(c).radius);
        case ShapeDesc::Kind::Capsule: {
            PrimitiveSize p = ScaledPrimitive(c);
            // Bullet's capsules take the length of the cylinder alone, without the caps.
            float cyl = 2 * p.halfHeight;
            if (p.axis == 0) return std::make_unique<btCapsuleShapeX>(p.radius, cyl);
            if (p.axis == 2) return std::make_unique<btCapsuleShapeZ>(p.radius, cyl);
            return std::make_unique<btCapsuleShape>(p.radius, cyl);
        }
        case ShapeDesc::Kind::ConvexMesh: {
            if (!d.mesh || d.mesh->vertices.empty()) return std::make_unique<btEmptyShape>();
            auto hull = std::make_unique<btConvexHullShape>();
            if (d.mesh)
                for (const Vector3& v : d.mesh->vertices) hull->addPoint(ToBt(v), false);
            // The points were added without updating the bounds, so the bounds are computed once
            // here rather than for each vertex.
            hull->recalcLocalAabb();
            hull->setLocalScaling(ToBt(c.scale));
            hull->setMargin(0.001f);
            return hull;
        }
        case ShapeDesc::Kind::ConcaveMesh: {
            if (!d.mesh || d.mesh->indices.size() < 3 || d.mesh->vertices.empty())
                return std::make_unique<btEmptyShape>();
            const MeshShapeData& m = *d.mesh;
            // Bullet reads the vertices and indices in place. The mesh data and the interface kept
            // in out must therefore live as long as the shape. Leftover indices are ignored: 7
            // indices make 2 triangles.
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

// A point inside a box, sphere, capsule or convex mesh comes back as itself, apart from rounding.
// A concave mesh has no inside, so its nearest surface point is returned. The point also comes
// back unchanged for a mesh without a full triangle.
Vector3 PhysicsWorld::ClosestPoint(const ColliderRec& c, Vector3 point) const {
    Pose pose = ColliderShapePose(*this, c);
    Pose inv = Inverse(pose);
    Vector3 p = inv.rotation * point + inv.position;  // shape-local, scaled units
    Vector3 q = p;
    switch (c.desc.kind) {
        case ShapeDesc::Kind::Box: {
            Vector3 half = ScaledPrimitive(c).half;
            q = Vector3::Min(Vector3::Max(p, -half), half);
            break;
        }
        case ShapeDesc::Kind::Sphere: {
            float r = ScaledPrimitive(c).radius;
            if (p.Magnitude() > r) q = p.Normalized() * r;
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            PrimitiveSize size = ScaledPrimitive(c);
            int axis = size.axis;
            float r = size.radius;
            float half = size.halfHeight;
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
            // A convex mesh is assumed to hold the point until one face has it on its outer side;
            // a concave mesh never starts out as inside.
            bool inside = c.desc.kind == ShapeDesc::Kind::ConvexMesh;
            float best = std::numeric_limits<float>::max();
            for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                // Triangles that name a missing vertex are skipped, since reading them would run
                // past the array.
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
                    // The winding of the triangles is not relied on: the normal is turned away
                    // from the centroid, which lies within a convex mesh.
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

// Works only for concave meshes, and leaves both outputs untouched when it returns false. The
// triangle number and its three vertex indices are checked before any vertex is read.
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
    // The uv is the weighted sum of the corners, so weights (0.5, 0.25, 0.25) take half from the
    // first. Without one uv per vertex the result is zero, but the call still succeeds.
    uv = m.uv.size() == m.vertices.size()
                 ? m.uv[i0] * barycentric.x + m.uv[i1] * barycentric.y + m.uv[i2] * barycentric.z
                 : Vector2::Zero();
    return true;
}

void PhysicsWorld::Bounds(const ColliderRec& c, Vector3& min, Vector3& max) const {
    Pose pose = ColliderShapePose(*this, c);
    // A collider with no built shape collapses to a single point at its pose, so both outputs are
    // still set.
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
