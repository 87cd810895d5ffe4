#include "core/scoring/TestImageColorBuffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/scoring/ScoringTestFixture.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {
namespace {

using engine::Color32;
using Zib::ImageProcessing::TestImageColorBuffer;

class Host final : public engine::MonoBehaviour {};

class TestImageColorBufferTest : public test::ScoringFixture {
protected:
    // A noisy texture, so a blur that read a stale scratch would show.
    static std::shared_ptr<engine::Texture2D> Noise(std::uint32_t seed) {
        auto t = std::make_shared<engine::Texture2D>(kPaintSize, kPaintSize, engine::TextureFormat::RGBA32, false);
        for (auto& b : t->EditPixels().Bytes()) {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(seed >> 24);
        }
        return t;
    }
    std::vector<Color32> Load(TestImageColorBuffer& buffer, const std::shared_ptr<engine::Texture2D>& texture, int size,
                              int radius) {
        host->StartCoroutine(buffer.LoadFrom(texture, size, radius));
        StepUntil([&] { return buffer.IsLoaded(); });
        EXPECT_TRUE(buffer.IsLoaded());
        return buffer.IsLoaded() ? buffer.ColorArray().ToVector() : std::vector<Color32>{};
    }
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
};

// One buffer reloaded again and again (as the result sample is at every evaluation; its blur keeps its scratch
// between loads of one size) holds what a fresh buffer loads: across textures, radii, sizes and a Dispose.
TEST_F(TestImageColorBufferTest, AReloadedBufferHoldsWhatAFreshOneLoads) {
    const std::shared_ptr<engine::Texture2D> textures[] = {Noise(1), Noise(2)};
    struct Case {
        int texture, size, radius;
        bool disposeFirst;
    } cases[] = {{0, kSample, 2, false}, {1, kSample, 2, false}, {0, kSample, 3, false}, {1, kSample, 0, false},
                 {0, 8, 1, false},       {1, kSample, 2, true},  {0, kSample, 2, false}};
    TestImageColorBuffer reused("reused");
    for (const Case& load : cases) {
        SCOPED_TRACE(testing::Message() << "texture " << load.texture << ", size " << load.size << ", radius "
                                        << load.radius << (load.disposeFirst ? ", after Dispose" : ""));
        if (load.disposeFirst) {
            reused.Dispose();
            EXPECT_EQ(reused.Length(), 0);
        }
        TestImageColorBuffer fresh("fresh");
        const auto want = Load(fresh, textures[load.texture], load.size, load.radius);
        ASSERT_EQ(want.size(), static_cast<std::size_t>(load.size * load.size));
        EXPECT_EQ(Load(reused, textures[load.texture], load.size, load.radius), want);
    }
}

}  // namespace
}  // namespace Game
