/*
 * Runs each test against a real OpenGL ES back end and lets it check the drawn pixels. SetUp hands
 * the back end to Graphics; a test then places mesh objects and a camera that draws into a
 * RenderTexture, and reads the result through Pixel or CountNear. TearDown undoes the global
 * state, since Graphics and the RenderTexture pool outlive a single test.
 */
#pragma once

// A fresh engine with the OpenGL ES back end installed (offscreen on EGL), with helpers to build a scene and read
// what it drew; the null back end is put back after the test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "testing/ColorMatchers.h"
#include "testing/EngineFixture.h"

namespace engine::test {

/// One 8-bit step of a colour channel.
inline constexpr float kByte = 1.0f / 255.0f;

class GlesFixture : public EngineFixture {
protected:
    void SetUp() override {
        std::string error;
        auto backend = GlesRenderBackend::Create({}, &error);
        // A failed assertion leaves SetUp here, so GoogleTest skips the test body and Graphics is
        // never given an empty back end.
        ASSERT_TRUE(backend) << error;
        // Taken before the move below, which leaves the local pointer empty.
        _backend = backend.get();
        Graphics::SetBackend(std::move(backend));
    }
    void TearDown() override {
        // The active target and the pooled textures are let go while the back end they were used
        // with is still installed.
        RenderTexture::SetActive(nullptr);
        RenderTexture::ClearTemporaryPool();
        Graphics::SetBackend(nullptr);
    }

    Camera* MakeCamera(Vector3 position, Vector3 euler, std::shared_ptr<RenderTexture> target, Color background) {
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetEulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(background);
        camera->SetTargetTexture(std::move(target));
        return camera;
    }

    GameObject* MakeMeshObject(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 position,
                               Vector3 euler = Vector3::Zero()) {
        // The name is read first because the mesh pointer is moved away further down.
        GameObject* object = GameObject::Create(mesh->Name());
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetEulerAngles(euler);
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return object;
    }

    static std::shared_ptr<Texture2D> SolidTexture(int size, Color color) {
        auto texture = std::make_shared<Texture2D>(size, size);
        // The cast comes before the product, so it is computed as size_t: size 4 gives 16 texels.
        texture->SetPixels(std::vector<Color>(static_cast<std::size_t>(size) * size, color));
        texture->Apply();
        return texture;
    }

    static Color Pixel(const RenderTexture& texture, int x, int y) { return texture.CpuPixels().GetClamped(x, y); }

    // Counts pixels whose red, green and blue each lie within the tolerance; alpha is ignored. For
    // red 1.0 and tolerance 0.01, a byte of 253 (0.992) counts and 252 (0.988) does not.
    static int CountNear(const RenderTexture& texture, Color color, float tolerance) {
        int n = 0;
        const auto& p = texture.CpuPixels();
        for (int i = 0; i < p.PixelCount(); ++i) {
            const Color c = p.Get(i);
            if (std::abs(c.r - color.r) <= tolerance && std::abs(c.g - color.g) <= tolerance &&
                std::abs(c.b - color.b) <= tolerance)
                ++n;
        }
        return n;
    }

    // Borrowed: Graphics owns the back end, so use this only until TearDown replaces it.
    GlesRenderBackend* _backend = nullptr;
};

}  // namespace engine::test
