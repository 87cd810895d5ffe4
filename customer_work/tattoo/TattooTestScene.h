#pragma once

// Test scene of the tattoo tools: a flat patch of skin with paintable textures (one per paint group) and helpers
// that read them back, on the headset grab rig of the salon tools.

#include <vector>

#include "customer_work/tools/ToolTestRig.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "testing/PrimitiveMeshes.h"

namespace Game::test {

class TattooSceneFixture : public ToolRigFixture {
protected:
    static constexpr int kTexels = 64;
    static constexpr int kSkinLayer = 26;  // tattoo surface

    /// A 1 m square of skin at z = 0 facing -z, on the tattoo-surface layer, with white textures in groups
    /// 0..groups-1.
    void MakeSkin(int groups = 1) {
        engine::GameObject* skin = engine::GameObject::Create("Skin");
        skin->SetLayer(kSkinLayer);
        skin->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::test::MakeQuadMesh(1.0f));
        skin->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture")));
        skin->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1, 1, 0.01f));
        auto* paintable = skin->AddComponent<engine::Paintable>();
        for (int g = 0; g < groups; ++g) {
            auto* texture = skin->AddComponent<engine::PaintableTexture>();
            texture->SetSize(kTexels, kTexels);
            texture->SetFillColor(engine::Color(1, 1, 1, 1));
            texture->SetGroup(g);
            skinTextures.push_back(texture);
        }
        paintable->Activate();
    }

    /// A sphere brush of a group on its own object.
    static engine::PaintSphere* Brush(const char* name, int group, engine::Color color, float radius = 0.02f,
                                      engine::BlendMode mode = engine::BlendMode::AlphaBlend) {
        auto* brush = engine::GameObject::Create(name)->AddComponent<engine::PaintSphere>();
        brush->SetGroup(group);
        brush->SetColor(color);
        brush->SetRadius(radius);
        brush->SetBlendMode(mode);
        return brush;
    }

    /// Texels of a group's committed texture that are no longer white, and the u range they span (texels).
    struct Painted {
        int count = 0;
        int minColumn = kTexels, maxColumn = -1;
    };
    Painted PaintedTexels(int group = 0) const {
        Painted p;
        const auto& px = skinTextures.at(static_cast<std::size_t>(group))->Current()->CpuPixels();
        for (int i = 0; i < px.PixelCount(); ++i) {
            const engine::Color c = px.Get(i);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) continue;
            ++p.count;
            p.minColumn = std::min(p.minColumn, i % kTexels);
            p.maxColumn = std::max(p.maxColumn, i % kTexels);
        }
        return p;
    }

    /// A salon tool held as the generated tools are: kinematic, keeping its offset from the hand.
    engine::GameObject* MakeHeldTool(const char* name, engine::Vector3 at,
                                     const std::function<void(engine::GameObject&)>& addMore = {}) {
        return MakeTool(name, at, [&](engine::GameObject& o) {
            auto* grabbable = o.GetComponent<Voq::Grabbable>();
            grabbable->GrabPhysics = Voq::GrabPhysics::Kinematic;
            grabbable->GrabMechanic = Voq::GrabType::Precise;
            if (addMore) addMore(o);
        });
    }

    std::vector<engine::PaintableTexture*> skinTextures;
};

}  // namespace Game::test
