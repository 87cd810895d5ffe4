/*
 * Checks target pictures by photographing a red quad against a blue backdrop and reading single
 * pixels. The fixture builds the generator with a disabled camera; MakeCustomer builds an inactive
 * customer with a chosen number of active and inactive camera points. The tests cover the normal
 * run with its restore, the cases that give no pictures, and the same capture on the GL ES back
 * end.
 */
#include "core/customers/TargetPictureGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/customers/CharacterPhotoPoints.h"
#include "core/customers/HairstyleCameraPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "testing/EngineFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace Game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Pure colours with no channel in common, so that head and backdrop can be compared exactly.
const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1);

class TargetPictureTest : public engine::test::EngineFixture {
protected:
    TargetPictureTest() {
        GameObject* photo = GameObject::Create("PhotoPoint");
        // About 99 m from where the customer stands, so a customer left here fails the position
        // check by far.
        photo->GetTransform()->SetPosition(Vector3(100, 0, 0));
        generator = photo->AddComponent<TargetPictureGenerator>();
        // Differs from the default of 512, so the size checks prove that the field is used.
        generator->textureSize = 32;
        GameObject* camObject = GameObject::Create("CaptureCamera");
        auto* camera = camObject->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(kBlue);
        // Disabled, so the camera draws only when the generator calls Render.
        camera->SetEnabled(false);
        generator->cam = camera;
    }
    ~TargetPictureTest() override {
        // The active target and the temporary pool are static state and would otherwise carry over
        // into the next test.
        engine::RenderTexture::SetActive(nullptr);
        engine::RenderTexture::ClearTemporaryPool();
    }

    // A customer: a red quad of 0.4 m facing -z at head height, photo points 1 m in front of it.
    GameObject* MakeCustomer(int activePoints, int inactivePoints = 0) {
        GameObject* parent = GameObject::Create("Chair");
        parent->GetTransform()->SetPosition(Vector3(0, 0, 5));
        GameObject* customer = GameObject::Create("Customer_01", parent->GetTransform());
        // World (1, 0, 6) under a chair at (0, 0, 5) is local (1, 0, 1). The two differ, so a
        // restore that mixed local and world values would be noticed.
        customer->GetTransform()->SetPosition(Vector3(1, 0, 6));
        customer->GetTransform()->SetRotation(engine::Quaternion::Euler(Vector3(0, 30, 0)));
        GameObject* head = GameObject::Create("Head", customer->GetTransform());
        head->GetTransform()->SetLocalPosition(Vector3(0, 1.6f, 0));
        head->GetTransform()->SetLocalScale(Vector3(0.4f, 0.4f, 1));
        head->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::test::MakeQuadMesh());
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
        material->SetMainColor(kRed);
        head->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        GameObject* points = GameObject::Create("PhotoPoints", customer->GetTransform());
        points->AddComponent<CharacterPhotoPoints>();
        for (int i = 0; i < activePoints + inactivePoints; ++i) {
            GameObject* p = GameObject::Create("Point" + std::to_string(i), points->GetTransform());
            // Level with the head's centre, which puts the head in the middle of the picture at
            // any field of view.
            p->GetTransform()->SetLocalPosition(Vector3(0, 1.6f, -1));
            auto* point = p->AddComponent<HairstyleCameraPoint>();
            // The angles 0, 10, 20 turn the customer differently for each point; the head stays
            // centred only if the camera turns along with it.
            point->lightAngle = 10.0f * static_cast<float>(i);
            // At 1 m a 30 degree view is about 0.54 m high and a 60 degree view about 1.15 m, so
            // the 0.4 m head spans roughly 24 and 11 of the 32 pixels. Both leave the corner blue.
            point->cameraFov = i == 0 ? 30.0f : 60.0f;
            if (i >= activePoints) p->SetActive(false);
        }
        // Starts inactive, so the pictures show that the generator activates it and the later
        // check that it switches it off again.
        customer->SetActive(false);
        return customer;
    }

    static Color Centre(const engine::Texture& t) {
        // Row times width plus column: for 32 x 32 this is 16 * 32 + 16 = 528.
        return t.CpuPixels().Get((t.Height() / 2) * t.Width() + t.Width() / 2);
    }
    static Color Corner(const engine::Texture& t) { return t.CpuPixels().Get(0); }

    TargetPictureGenerator* generator = nullptr;
};

TEST_F(TargetPictureTest, OnePicturePerActivePointAndTheCustomerGoesBackAsItWas) {
    GameObject* customer = MakeCustomer(2, 1);
    engine::Transform* parent = customer->GetTransform()->Parent();
    const Vector3 position = customer->GetTransform()->Position();
    const auto pictures = generator->GenerateHairstyleResultTextures(*customer);
    ASSERT_EQ(pictures.size(), 2u);
    for (const auto& p : pictures) {
        EXPECT_EQ(p->Name(), "HairstyleResultTextureCustomer_01");
        EXPECT_EQ(p->Width(), 32);
        EXPECT_EQ(p->Height(), 32);
        EXPECT_EQ(Centre(*p), kRed) << "the head in the middle";
        EXPECT_EQ(Corner(*p), kBlue) << "the backdrop at the edge";
    }
    // The narrower first view fills more of the picture with the head.
    auto redCount = [](const engine::Texture& t) {
        int n = 0;
        // The comparison adds 1 for an exact red; pixels blended at the head's edge do not count.
        for (int i = 0; i < t.Width() * t.Height(); ++i) n += t.CpuPixels().Get(i) == kRed;
        return n;
    };
    EXPECT_GT(redCount(*pictures[0]), redCount(*pictures[1]));
    EXPECT_FALSE(customer->ActiveSelf());
    EXPECT_EQ(customer->GetTransform()->Parent(), parent);
    EXPECT_TRUE(Vector3::Distance(customer->GetTransform()->Position(), position) < 1e-4f);
    // The fixture overrides the size, so the default is read from a fresh generator.
    EXPECT_EQ(TargetPictureGenerator().textureSize, 512);
}

TEST_F(TargetPictureTest, MissingPhotoPointsOrCameraLogAndGiveNoPictures) {
    // The camera is still set here, so the error can only come from the missing photo points.
    GameObject* bare = GameObject::Create("Bare");
    EXPECT_TRUE(generator->GenerateHairstyleResultTextures(*bare).empty());
    EXPECT_TRUE(Logs().Contains(engine::LogType::Error, "CharacterPhotoPoints"));
    // Both checks pass and the loop finds no point to visit: an empty result without a failure.
    EXPECT_TRUE(generator->GenerateHairstyleResultTextures(*MakeCustomer(0, 1)).empty()) << "no active point";
    // The next customer has photo points, which lets the call get as far as the camera check.
    generator->cam = nullptr;
    EXPECT_TRUE(generator->GenerateHairstyleResultTextures(*MakeCustomer(1)).empty());
    EXPECT_TRUE(Logs().Contains(engine::LogType::Error, "capture camera"));
}

TEST_F(TargetPictureTest, TheGlesBackEndTakesTheSamePictures) {
    std::string error;
    auto backend = engine::GlesRenderBackend::Create({}, &error);
    // A machine without a suitable GL context skips the test instead of failing it.
    if (!backend) GTEST_SKIP() << "no GL ES 3.1 here: " << error;
    engine::Graphics::SetBackend(std::move(backend));
    const auto pictures = generator->GenerateHairstyleResultTextures(*MakeCustomer(1));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(Centre(*pictures[0]), kRed);
    EXPECT_EQ(Corner(*pictures[0]), kBlue);
    // The pooled targets were used with this back end, so they are dropped while it is still set.
    engine::RenderTexture::ClearTemporaryPool();
    engine::Graphics::SetBackend(nullptr);
}

}  // namespace
}  // namespace Game
