#pragma once

// Test-only: a customer's paintable hair on a quad, with target textures to compare it against.

#include <memory>

#include "core/content/CharacterResult.h"
#include "core/scoring/SculptableHair.h"
#include "engine/core/GameObject.h"
#include "engine/jobs/JobSystem.h"
#include "engine/paint/Paintable.h"
#include "engine/physics/MeshCollider.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace Game::test {

/// A size x size texture whose left `leftColumns` columns are left and the rest right.
inline std::shared_ptr<engine::Texture2D> SplitTexture(int size, int leftColumns, engine::Color left,
                                                       engine::Color right, const char* name = "Split") {
    auto t = std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGBA32, false, false, name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, x < leftColumns ? left : right);
    t->Apply();
    return t;
}

/// A one-colour texture.
inline std::shared_ptr<engine::Texture2D> FlatTexture(int size, engine::Color color, const char* name = "Flat") {
    return SplitTexture(size, size, color, color, name);
}

class ScoringFixture : public engine::test::EngineFixture {
protected:
    static constexpr int kPaintSize = 64;
    static constexpr int kSample = 16;

    // The evaluators start in the engine's first frames, so the tests also cover runs inside the first 1.5 s.
    ScoringFixture() = default;
    ~ScoringFixture() override {
        engine::AsyncGPUReadback::SetSupported(true);
        engine::AsyncGPUReadback::FailNextRequests(0);
    }

    /// Runs n frames of dt seconds. Jobs scheduled in a frame are finished before the next one, as they are in
    /// the game's 33 ms frames, so frame counts do not depend on how fast the workers are.
    void Step(int n = 1, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            engine::JobSystem::CompleteAll();
            EngineFixture::Step(1, dt);
        }
    }

    /// The hair: a quad with a height and a colour paint texture of size x size (both starting black), Init run.
    SculptableHair* MakeHair(int size = kPaintSize) {
        engine::GameObject* go = engine::GameObject::Create("Hair");
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::test::MakeQuadMesh(1.0f));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"), "HairMaterial"));
        go->AddComponent<engine::MeshCollider>()->SetSharedMesh(go->GetComponent<engine::MeshFilter>()->SharedMesh());
        paintable = go->AddComponent<engine::Paintable>();
        height = AddPaintTexture(go, Hair::HairHeightTextureName, size);
        color = AddPaintTexture(go, Hair::HairColorTextureName, size);
        hair = go->AddComponent<SculptableHair>();
        hair->SetHeightTexture(height);
        hair->SetColorTexture(color);
        hair->Init();
        return hair;
    }

    /// A target with one evaluable texture; the mask is white over all of it unless given.
    static ResultTexture Target(std::shared_ptr<engine::Texture2D> texture, int blurRadius = 0,
                                ComparisonType type = ComparisonType::RGB,
                                std::shared_ptr<engine::Texture2D> mask = nullptr) {
        ResultTexture t;
        t.texture = std::move(texture);
        t.settings.maskTexture = mask ? std::move(mask) : FlatTexture(kPaintSize, engine::Color(1, 1, 1, 1), "Mask");
        t.settings.blurRadius = blurRadius;
        t.settings.comparisonType = type;
        return t;
    }

    /// A character result with the given height and colour targets and a sample size of kSample.
    static std::shared_ptr<CharacterResult> Result(ResultTexture heightTarget, ResultTexture colorTarget = {}) {
        auto r = std::make_shared<CharacterResult>();
        r->targetResult.similaritySettingsCommon.resizeSampleSize = kSample;
        r->targetResult.height = std::move(heightTarget);
        r->targetResult.color = std::move(colorTarget);
        return r;
    }

    /// Paints the committed pixels of texture with one colour and reports a finished stroke.
    static void PaintAll(engine::PaintableTexture* texture, engine::Color c) {
        texture->Current()->EditPixels().Fill(c);
        texture->OnModified.Invoke(false);
    }

    /// Steps until pred holds (at most limit frames); returns the frames stepped.
    template <class Pred>
    int StepUntil(Pred pred, int limit = 200) {
        int n = 0;
        while (!pred() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    SculptableHair* hair = nullptr;
    engine::Paintable* paintable = nullptr;
    engine::PaintableTexture* height = nullptr;
    engine::PaintableTexture* color = nullptr;

private:
    static engine::PaintableTexture* AddPaintTexture(engine::GameObject* go, std::string_view slot, int size) {
        auto* t = go->AddComponent<engine::PaintableTexture>();
        t->SetSlot(0, std::string(slot));
        t->SetSize(size, size);
        t->SetFillColor(engine::Color(0, 0, 0, 1));
        return t;
    }
};

}  // namespace Game::test
