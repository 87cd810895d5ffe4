/*
 * Checks Matrix4x4 against independent ways of getting the same answer: fixed element positions,
 * quaternion and vector arithmetic, products with the inverse, and known corners of the view
 * volume. Results that go through rounding are mostly compared through the Near and SameRotation
 * matchers. Together the tests fix the conventions callers rely on: column-major storage, column
 * vectors, clip z from -1 to 1 and objects facing +Z.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/math/detail/TestMatchers.h"

namespace engine {
namespace {

using detail::Near;
using detail::SameRotation;

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 m = Matrix4x4::Translate({5, 6, 7});
    EXPECT_EQ(m[12], 5.0f);  // translation is the fourth column
    EXPECT_EQ(m(1, 3), 6.0f);
    EXPECT_EQ(m.m23, 7.0f);
    EXPECT_EQ(m.Data()[14], 7.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(5, 6, 7, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 5));
    // Row 3 covers elements 3, 7, 11 and 15, so m31 takes the second value. The column write below
    // then replaces m30 as well, where the two overlap.
    m.SetRow(3, {1, 2, 3, 4});
    EXPECT_EQ(m.m31, 2.0f);
    m.SetColumn(0, {9, 8, 7, 6});
    EXPECT_EQ(m.m20, 7.0f);
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
}

TEST(Matrix4x4, TrsComposesScaleThenRotationThenTranslation) {
    const Vector3 pos{1, 2, 3};
    const Quaternion rot = Quaternion::Euler(10, 70, -20);
    const Vector3 scale{2, 3, 4};
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p{0.5f, -1, 2};
    // The expected side applies scale, rotation and translation to the point one after another,
    // without any matrix, so a wrong order in TRS shows up. The uneven scale matters: with equal
    // factors, scale and rotation could be swapped unnoticed.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(p, scale), 1e-5f));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), pos + rot * Vector3::Scale(p, scale), 1e-5f));
    // A direction has no position, so pos is absent from the expected value.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(p, scale), 1e-5f));
    EXPECT_TRUE(Near(m * Vector4(p.x, p.y, p.z, 1), Vector4(pos + rot * Vector3::Scale(p, scale)) + Vector4(0, 0, 0, 1),
                     1e-5f));
    EXPECT_EQ(Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), m);
    EXPECT_TRUE(Near(m.GetPosition(), pos, 0));
    EXPECT_TRUE(Near(m.LossyScale(), scale, 1e-5f));
    EXPECT_TRUE(SameRotation(m.Rotation(), rot));
    // A single mirrored axis makes the determinant negative, and its sign is reported on x. x is
    // used here because a mirror on y or z would not read back on its own axis.
    EXPECT_TRUE(Near(Matrix4x4::TRS({}, rot, {-1, 1, 1}).LossyScale(), {-1, 1, 1}, 1e-5f));
}

TEST(Matrix4x4, InverseDeterminantAndTranspose) {
    const Matrix4x4 m = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 40, 50), {2, 2, 0.5f});
    // Inverse is checked on both sides, here and in the next line.
    EXPECT_EQ(m * m.Inverse(), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::Inverse(m) * m, Matrix4x4::Identity());
    // Rotation and translation leave the determinant alone, so it is the product of the scales: 2
    // * 2 * 0.5 = 2.
    EXPECT_NEAR(m.Determinant(), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Matrix4x4::Determinant(Matrix4x4::Scale({2, 3, 4})), 24.0f);
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());  // singular
    const Matrix4x4 t = m.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    EXPECT_EQ(Matrix4x4::Transpose(t), m);
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipSpace) {
    // At 90 degrees with aspect 2 the x factor is 0.5 and the y factor 1. For the point (20, 10,
    // -10) below, both products are 10 and w is 10, which gives 1 and 1.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 0.5f, 100.0f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100.0f}).z, 1.0f, 1e-4f);
    // At 90 degrees the top of the frustum at distance d is at height d; the side at 2d.
    EXPECT_TRUE(Near(p.MultiplyPoint({20, 10, -10}), {1, 1, p.MultiplyPoint({0, 0, -10}).z}, 1e-5f));

    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, -1}), {-1, -1, -1}, 1e-6f));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, -11}), {1, 1, 1}, 1e-6f));
    // Depth is linear without perspective, so z = -6, midway between 1 and 11, maps to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -6}), {0, 0, 0}, 1e-6f));
}

TEST(Matrix4x4, LookAtPlacesAnObject) {
    const Matrix4x4 m = Matrix4x4::LookAt({1, 0, 0}, {1, 0, 5}, Vector3::Up());
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Zero()), {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3::Forward(), 1e-6f));
    // Facing +X is a quarter turn about Y, which carries the object's right side from +X to -Z.
    const Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {3, 0, 0}, Vector3::Up());
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::Forward()), Vector3::Right(), 1e-6f));
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::Right()), Vector3::Back(), 1e-6f));
}

}  // namespace
}  // namespace engine
