/*
 * Implements the larger Matrix4x4 operations: row and column access, transform and projection
 * builders, inversion, decomposition and products. The sixteen floats are treated as one
 * column-major array, where element (row, column) sits at row + 4 * column. Builders start from
 * either the zero or the identity matrix and fill in what differs. TRS and LookAt build on Rotate,
 * and Rotation divides out what LossyScale measures, so a change to sign or axis conventions in
 * one has to be carried to the others.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/detail/Basis.h"

namespace engine {

// A column is four adjacent floats: index 3 reads elements 12 to 15. The index must be 0..3.
Vector4 Matrix4x4::GetColumn(int index) const {
    const float* d = Data() + index * 4;
    return {d[0], d[1], d[2], d[3]};
}

// Neighbours in a row are four floats apart, so row 1 is elements 1, 5, 9 and 13.
Vector4 Matrix4x4::GetRow(int index) const {
    const float* d = Data();
    return {d[index], d[index + 4], d[index + 8], d[index + 12]};
}

void Matrix4x4::SetColumn(int index, Vector4 c) {
    float* d = Data() + index * 4;
    d[0] = c.x;
    d[1] = c.y;
    d[2] = c.z;
    d[3] = c.w;
}

void Matrix4x4::SetRow(int index, Vector4 r) {
    float* d = Data();
    d[index] = r.x;
    d[index + 4] = r.y;
    d[index + 8] = r.z;
    d[index + 12] = r.w;
}

// Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so points
// are scaled along their own axes before being rotated. This gives T * R * S without two full
// products. Scaling the rows instead would apply the scale after the rotation.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = Rotate(rotation);
    m.SetColumn(0, m.GetColumn(0) * scale.x);
    m.SetColumn(1, m.GetColumn(1) * scale.y);
    m.SetColumn(2, m.GetColumn(2) * scale.z);
    m.SetColumn(3, {position.x, position.y, position.z, 1.0f});
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = Identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

// Expects a unit quaternion; other lengths give a matrix that is not a pure rotation. Each column
// is the image of one axis. For 90 degrees about Y, q = (0, 0.7071, 0, 0.7071), yy and wy are both
// 1, so m00 = 0, m20 = -1 and m02 = 1: X turns to -Z and Z to +X.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    // A default matrix is all zeros, so this element must be set or transformed points would end
    // up with w = 0.
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

// Maps the box to [-1, 1] on each axis for an eye looking along -Z. With zNear 1 and zFar 11, m22
// is -0.2 and m23 is -1.2, so z = -1 gives -1 and z = -11 gives 1. Opposite bounds must differ, as
// their differences are divisors. The last row stays that of the identity, which keeps w at 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = Identity();
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // The scale is the cotangent of half the vertical angle: at 90 degrees it is 1, so a point as
    // high as it is far lands on the top edge.
    const float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m;
    m.m00 = f / aspect;
    m.m11 = f;
    m.m22 = (zFar + zNear) / (zNear - zFar);
    m.m23 = 2.0f * zFar * zNear / (zNear - zFar);
    // Copies -z into w, so the later divide shrinks things by their distance in front of the eye.
    // m33 must stay 0 for that.
    m.m32 = -1.0f;
    return m;
}

// The result takes object space to world space, with the object facing +Z. Ortho and Perspective
// look along -Z, so its inverse alone does not put the target in front of them.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    const Quaternion r = Quaternion::LookRotation(to - from, up);
    Matrix4x4 m = Rotate(r);
    m.SetColumn(3, {from.x, from.y, from.z, 1.0f});
    return m;
}

// Divides the transposed cofactor matrix by the determinant. For Scale({2, 4, 1}), inv[0] is 4 and
// the determinant 8, so the first element becomes 0.5. All cofactors are stored unscaled first
// because the determinant is formed from four of them.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* m = Data();
    float inv[16];
    // Cofactor expansion (column-major indices).
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    // The cofactors of the first column m[0..3] sit in the first row of inv, at 0, 4, 8 and 12,
    // because inv is already transposed.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Matrix4x4 result;
    // result is still all zeros here, which is the answer for a singular matrix. The finite check
    // also catches NaN input and overflowed products. The test against zero is exact, so a nearly
    // singular matrix is still inverted and can yield very large elements.
    if (det == 0.0f || !std::isfinite(det)) return result;
    const float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) result[i] = inv[i] * invDet;
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    return t;
}

// Expands along the first column with the same four cofactors that Inverse stores in inv[0],
// inv[4], inv[8] and inv[12]; keep the two in step.
float Matrix4x4::Determinant() const {
    const float* m = Data();
    const float c0 = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
                     m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    const float c1 = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
                     m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    const float c2 = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
                     m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    const float c3 = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
                     m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    return m[0] * c0 + m[1] * c1 + m[2] * c2 + m[3] * c3;
}

// Compares floats exactly, so a product that is the identity but for rounding fails; -0.0 still
// counts as zero.
bool Matrix4x4::IsIdentity() const {
    const Matrix4x4 id = Identity();
    for (int i = 0; i < 16; ++i)
        if ((*this)[i] != id[i]) return false;
    return true;
}

// Dividing each column by its scale leaves unit axes. A mirrored matrix has a negative s.x, which
// flips the first column back so that the three axes form a proper rotation. A zero scale leaves
// no direction to recover, so the unrotated axis stands in and no division by zero takes place.
Quaternion Matrix4x4::Rotation() const {
    const Vector3 s = LossyScale();
    const Vector3 r = s.x != 0.0f ? Vector3(m00, m10, m20) / s.x : Vector3::Right();
    const Vector3 u = s.y != 0.0f ? Vector3(m01, m11, m21) / s.y : Vector3::Up();
    const Vector3 f = s.z != 0.0f ? Vector3(m02, m12, m22) / s.z : Vector3::Forward();
    return detail::QuaternionFromBasis(r, u, f);
}

Vector3 Matrix4x4::LossyScale() const {
    const float sx = Vector3(m00, m10, m20).Magnitude();
    const float sy = Vector3(m01, m11, m21).Magnitude();
    const float sz = Vector3(m02, m12, m22).Magnitude();
    // A mirrored matrix is read as a negative x scale.
    const float det3 = m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) + m02 * (m10 * m21 - m11 * m20);
    // The determinant tells that there is a mirror, not on which axis: a scale of (1, -1, 1) reads
    // back as (-1, 1, 1), with Rotation making up the difference. Two negative scales cancel and
    // read back as positive.
    return {det3 < 0.0f ? -sx : sx, sy, sz};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 a = MultiplyPoint3x4(p);
    // For an affine matrix the last row is 0, 0, 0, 1, so w is 1 and the result equals
    // MultiplyPoint3x4.
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    if (w == 0.0f) return a;  // a point at infinity: keep the direction rather than divide by zero
    w = 1.0f / w;
    return a * w;
}

// Writes to a separate matrix, so the operands may be the same object, as in m * m.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r(row, c) = a(row, 0) * b(0, c) + a(row, 1) * b(1, c) + a(row, 2) * b(2, c) + a(row, 3) * b(3, c);
    return r;
}

// Equality is whatever Vector4 makes of each column, unlike the exact element test in IsIdentity.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    return true;
}

}  // namespace engine
