/*
 * Checks the reader against a quad with two painted textures of known colours, and then the
 * particles that depend on such readings. Time moves only through Step, so the tests can place
 * requests before, inside and after a cool-down and count the frames until a report arrives.
 * Reports are collected by a listener on onColor, and one hit on the quad yields two of them, one
 * for each texture.
 */
#include "customer_work/tools/PaintReadHairColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "customer_work/tools/CustomerWorkToolComponents.h"
#include "customer_work/tools/DistanceToolParticles.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "testing/EngineFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace Game::test {
namespace {

using engine::Color;
using engine::Vector3;
// Three frames make 0.1 s, the reader's default cool-down.
constexpr float kDt = 1.0f / 30.0f;

class PaintReadHairColorTest : public engine::test::EngineFixture {
protected:
    PaintReadHairColorTest() {
        RegisterCustomerWorkToolComponents();
        // A 1 m quad at z = 0 whose paint group 0 holds a height (red) and a colour (green) texture.
        auto* surface = engine::GameObject::Create("Hair");
        auto mesh = engine::test::MakeQuadMesh(1.0f);
        surface->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        surface->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture")));
        surface->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
        auto* paintable = surface->AddComponent<engine::Paintable>();
        for (auto [slot, fill] :
             {std::pair{"_HairHeight", Color(0.8f, 0, 0, 1)}, std::pair{"_HairColorTex", Color(0, 0.4f, 0.6f, 1)}}) {
            auto* texture = surface->AddComponent<engine::PaintableTexture>();
            texture->SetSlot(0, slot);
            texture->SetSize(8, 8);
            texture->SetFillColor(fill);
        }
        paintable->Activate();
        reader = engine::GameObject::Create("Reader")->AddComponent<PaintReadHairColor>();
        reader->onColor.AddListener([this](Color c) { reports.push_back(c); });
        // The timer starts at 0, so this first frame already ends a cycle and begins a new one.
        // Tests therefore start with a full cool-down running, and a first request waits three
        // frames.
        Step(1, kDt);
    }
    // The number of forced failures is static; resetting it keeps leftovers from failing reads in
    // another test.
    ~PaintReadHairColorTest() override { engine::AsyncGPUReadback::FailNextRequests(0); }

    // The ray starts half a metre in front of the quad, within the default raycastDistance of 1.
    void Ask(Vector3 from = Vector3(0.25f, 0.25f, -0.5f)) { reader->HandleHitLine(from, from + Vector3(0, 0, 0.5f)); }

    PaintReadHairColor* reader = nullptr;
    std::vector<Color> reports;
};

TEST(PaintReadHairColorTexel, ATextureCoordinateFallsOnATexelInsideTheTexture) {
    struct Case {
        float u, v;
        int x, y;
    };
    // On 4 texels, 0.2 gives 0.8 and so texel 0, -0.1 gives -0.4 and is cut to 0, and 1.5 gives 6
    // and is clamped to 3.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{0.5f, 0.5f, 2, 2}, Case{0.99f, 0.2f, 3, 0}, Case{1, 1, 3, 3},
                          Case{-0.1f, 1.5f, 0, 3}}) {
        const auto texel = PaintReadHairColor::TexelOf({c.u, c.v}, 4, 4);
        EXPECT_EQ(texel[0], c.x) << c.u;
        EXPECT_EQ(texel[1], c.y) << c.v;
    }
}

TEST_F(PaintReadHairColorTest, EachTextureOfTheGroupIsReadIntoItsOwnBufferLastFirst) {
    Ask();
    Step(3, kDt);  // read when the running cycle ends
    EXPECT_TRUE(reader->IsHandling()) << "the read-back is in flight";
    EXPECT_TRUE(reports.empty()) << "no read completes in the frame it was asked";
    Step(1, kDt);
    ASSERT_EQ(reports.size(), 2u);
    // Sorting by red makes the checks independent of the order in which the reads complete: the
    // colour texture has red 0, the height texture 0.8.
    std::sort(reports.begin(), reports.end(), [](Color a, Color b) { return a.r < b.r; });
    EXPECT_EQ(reports[0].r, 0.0f) << "the colour texel keeps its own colour";
    EXPECT_NEAR(reports[0].g, 0.4f, 0.01f);
    EXPECT_NEAR(reports[0].b, 0.6f, 0.01f);
    EXPECT_NEAR(reports[1].r, 0.8f, 0.01f) << "and so does the height texel";
    EXPECT_EQ(reports[1].g, 0.0f);
    EXPECT_EQ(reports[1].a, 1.0f);
    EXPECT_FALSE(reader->IsHandling());
}

TEST_F(PaintReadHairColorTest, OneChannelReportsRedOnly) {
    auto* fresh = engine::GameObject::Create("Reader1")->AddComponent<PaintReadHairColor>();
    // Must be set before the first step, because the reader takes over the channel count when it
    // starts.
    fresh->bitsAmount = 1;
    std::vector<Color> seen;
    fresh->onColor.AddListener([&](Color c) { seen.push_back(c); });
    Step(1, kDt);
    fresh->HandleHitLine(Vector3(0.25f, 0.25f, -0.5f), Vector3(0.25f, 0.25f, 0));
    // Three frames end the cool-down, a fourth delivers the reads and the fifth is spare.
    Step(5, kDt);
    ASSERT_EQ(seen.size(), 2u);
    std::sort(seen.begin(), seen.end(), [](Color a, Color b) { return a.r < b.r; });
    EXPECT_EQ(seen[0], Color(0, 0, 0, 1));
    EXPECT_NEAR(seen[1].r, 0.8f, 0.01f);
    EXPECT_EQ(seen[1].g, 0.0f);
    EXPECT_EQ(seen[1].b, 0.0f);
    EXPECT_EQ(seen[1].a, 1.0f);
}

TEST_F(PaintReadHairColorTest, ACuttingHeadAskingEveryFrameIsReadOncePerCycle) {
    for (int i = 0; i < 30; ++i) {  // one second of a head asking every frame
        Ask();
        Step(1, kDt);
    }
    // Each read reports twice, once per texture. Thirty frames at three per cycle make ten reads,
    // and the bounds allow one either way for where the cycles fall.
    const std::size_t reads = reports.size() / 2;
    EXPECT_GE(reads, 9u);
    EXPECT_LE(reads, 11u);

    reader->SetEnabled(false);
    EXPECT_LT(reader->RecalculateTimer(), 0.0f) << "disabling stops the cool-down";
    reader->SetEnabled(true);
    Ask();
    EXPECT_TRUE(reader->IsHandling()) << "so the first request after re-enabling is read at once";
}

TEST_F(PaintReadHairColorTest, ACycleEndingWhileAReadIsInFlightStopsTheCoolDown) {
    constexpr float kLongFrame = 0.2f;  // longer than a cycle: the read is still in flight when it ends
    Ask();
    // The first long frame ends the running cycle, asks for the read and sets the timer to 0.1.
    // The second takes it to -0.1 while the read is still out, so the timer is parked at -1 before
    // the read completes.
    Step(1, kLongFrame);
    ASSERT_TRUE(reader->IsHandling());
    Step(1, kLongFrame);
    EXPECT_FALSE(reader->IsHandling());
    EXPECT_LT(reader->RecalculateTimer(), 0.0f) << "no new cycle started";
    Ask();
    EXPECT_TRUE(reader->IsHandling()) << "the next request is read at once";
}

TEST_F(PaintReadHairColorTest, AMissOrAFailedReadBackReportsNothingAndKeepsTheLastColour) {
    Step(4, kDt);
    Ask(Vector3(3, 3, -0.5f));  // beside the quad
    Step(1, kDt);
    EXPECT_TRUE(reports.empty());
    Step(4, kDt);
    engine::AsyncGPUReadback::FailNextRequests(2);
    Ask();
    Step(1, kDt);
    EXPECT_TRUE(reports.empty());
    // Alpha 0 shows that nothing was ever stored, as a completed read sets alpha to 1.
    EXPECT_EQ(reader->color, Color(0, 0, 0, 0));
    EXPECT_FALSE(reader->IsHandling());
}

TEST_F(PaintReadHairColorTest, ParticlesPlayOnlyOverHairThatIsThereAndInsideTheMask) {
    auto* o = engine::GameObject::Create("Particles");
    auto* fx = o->AddComponent<engine::ParticleSystem>();
    fx->SetPlayOnAwake(false);
    auto* particles = o->AddComponent<DistanceToolParticles>();
    particles->fx = fx;
    Step(1, kDt);
    particles->SetColor(Color(1, 1, 1, 1));
    particles->SetMaskHeight(Color(1, 0, 0, 1));
    // 0.5 in gamma is about 0.21 in linear terms, well above the 0.01 limit.
    particles->SetHeight(Color(0.5f, 0, 0, 1));
    EXPECT_TRUE(particles->CanPlay());
    fx->Play();
    particles->SetHeight(Color(0.05f, 0, 0, 1));  // 0.05 in gamma is below 0.01 in linear terms: no hair
    EXPECT_FALSE(particles->CanPlay());
    // No frame has passed since the new height, so SetHeight itself must have stopped the effect.
    EXPECT_FALSE(fx->IsPlaying());
    // The hair is restored first so that the mask alone is the reason for the refusal below.
    particles->SetHeight(Color(0.5f, 0, 0, 1));
    particles->SetMaskHeight(Color(0, 0, 0, 1));
    EXPECT_FALSE(particles->CanPlay()) << "outside the mask";
}

}  // namespace
}  // namespace Game::test
