#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// 4x4 float matrix; mRC is row R, column C, stored column by column (as GL expects), acting on
/// column vectors: M * v.
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    /// The zero matrix.
    constexpr Matrix4x4() = default;
    /// From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    /// The identity matrix.
    static constexpr Matrix4x4 Identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    /// The zero matrix.
    static constexpr Matrix4x4 Zero() { return {}; }

    /// Element by column-major index 0..15 (row + 4 * column).
    float& operator[](int index) { return Data()[index]; }
    /// Element by column-major index 0..15 (row + 4 * column).
    float operator[](int index) const { return Data()[index]; }
    /// Element at row, column.
    float& operator()(int row, int column) { return Data()[row + column * 4]; }
    /// Element at row, column.
    float operator()(int row, int column) const { return Data()[row + column * 4]; }
    /// The 16 elements column by column, for upload to GL.
    float* Data() { return &m00; }
    /// The 16 elements column by column, for upload to GL.
    const float* Data() const { return &m00; }

    /// Column 0..3.
    Vector4 GetColumn(int index) const;
    /// Row 0..3.
    Vector4 GetRow(int index) const;
    /// Replaces column 0..3.
    void SetColumn(int index, Vector4 column);
    /// Replaces row 0..3.
    void SetRow(int index, Vector4 row);
    /// The translation column as a point.
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    /// Translation, then rotation, then scale, composed as T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Replaces this by TRS(position, rotation, scale).
    void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) { *this = TRS(position, rotation, scale); }
    /// Translation matrix.
    static Matrix4x4 Translate(Vector3 vector);
    /// Rotation matrix.
    static Matrix4x4 Rotate(Quaternion q);
    /// Scale matrix.
    static Matrix4x4 Scale(Vector3 vector);
    /// GL-style orthographic projection (clip z in [-1, 1]).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// GL-style perspective projection; fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// Places an object at from with its Z axis towards to and Y near up (not a view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    /// The inverse; the zero matrix when singular.
    Matrix4x4 Inverse() const;
    /// The inverse of m; the zero matrix when singular.
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
    /// Rows and columns swapped.
    Matrix4x4 Transpose() const;
    /// Rows and columns of m swapped.
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.Transpose(); }
    /// Determinant.
    float Determinant() const;
    /// Determinant of m.
    static float Determinant(const Matrix4x4& m) { return m.Determinant(); }
    /// True for exactly the identity.
    bool IsIdentity() const;
    /// Rotation part of a TRS matrix.
    Quaternion Rotation() const;
    /// Scale part of a TRS matrix (lengths of the first three columns, sign of the determinant on x).
    Vector3 LossyScale() const;

    /// Transforms a point with the perspective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    /// Transforms a point by an affine matrix (the last row is ignored).
    Vector3 MultiplyPoint3x4(Vector3 point) const {
        return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
                m10 * point.x + m11 * point.y + m12 * point.z + m13,
                m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }
    /// Transforms a direction (no translation).
    Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    /// Matrix product: b is applied first.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    /// Transforms a homogeneous vector.
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    /// Equal when every column compares equal as a Vector4.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

}  // namespace engine
