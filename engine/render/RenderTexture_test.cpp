/*
 * Checks the temporary pool, descriptor validation and the active target of render textures
 * without an engine or a camera. The tests call CollectTemporaries themselves, so each call stands
 * for one frame and idle times are exact.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/io/Log.h"

namespace engine {
namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    // The pool and the active target are static, so leftovers would change the free counts and
    // reuse that later tests see.
    ~RenderTextureTest() override {
        RenderTexture::ClearTemporaryPool();
        RenderTexture::SetActive(nullptr);
    }
};

TEST_F(RenderTextureTest, TemporaryPoolReusesAReleasedTextureOfTheSameDescription) {
    auto a = RenderTexture::GetTemporary(64, 64);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::PooledFreeCount(), 1);
    auto b = RenderTexture::GetTemporary(64, 64);
    EXPECT_EQ(a, b);
    auto c = RenderTexture::GetTemporary(64, 64);  // b is still out
    EXPECT_NE(b, c);
    auto d = RenderTexture::GetTemporary(64, 64, 0, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Linear);
    EXPECT_NE(d, b);
    EXPECT_FALSE(d->SRGB());
    EXPECT_TRUE(b->SRGB());
}

TEST_F(RenderTextureTest, IdleTemporariesAreFreedAfterTheirFrames) {
    auto a = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(a);
    // The idle count reaches 1 and 2, still below 3; the next call makes it 3 and frees the
    // texture. The test's own pointer keeps the object alive, so its state can still be asked for.
    for (int i = 0; i < 2; ++i) RenderTexture::CollectTemporaries(3);
    EXPECT_FALSE(a->IsDestroyed());
    RenderTexture::CollectTemporaries(3);
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_EQ(RenderTexture::PooledFreeCount(), 0);
}

TEST_F(RenderTextureTest, ReleasingWhatThePoolDidNotGiveWarnsAndDoesNothing) {
    CapturingLogSink log;
    RenderTexture::ReleaseTemporary(nullptr);
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(4, 4));
    auto a = RenderTexture::GetTemporary(4, 4);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a);
    // One warning each for null, for a texture made outside the pool and for the second release of
    // a; the first release of a is silent.
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
    EXPECT_EQ(RenderTexture::PooledFreeCount(), 1);
}

TEST_F(RenderTextureTest, DescriptorsAreValidatedAndVolumesHoldTheirSlices) {
    EXPECT_THROW(RenderTexture(0, 4), std::invalid_argument);
    RenderTextureDescriptor d;
    d.width = d.height = 4;
    d.msaaSamples = 3;
    EXPECT_THROW(RenderTexture{d}, std::invalid_argument);
    d.msaaSamples = 4;
    // The sample count is valid by now, so the throw comes from eight slices on a descriptor that
    // is still Tex2D.
    d.volumeDepth = 8;
    EXPECT_THROW(RenderTexture{d}, std::invalid_argument);  // 3D needs the 3D dimension
    d.dimension = TextureDimension::Tex3D;
    d.enableRandomWrite = true;
    RenderTexture volume(d);
    EXPECT_EQ(volume.CpuPixels().PixelCount(), 4 * 4 * 8);
    EXPECT_TRUE(volume.EnableRandomWrite());
    EXPECT_EQ(volume.AntiAliasing(), 4);
}

TEST_F(RenderTextureTest, DestroyingTheActiveTargetFallsBackToTheScreen) {
    auto rt = std::make_shared<RenderTexture>(4, 4);
    RenderTexture::SetActive(rt);
    EXPECT_EQ(RenderTexture::Active(), rt);
    EXPECT_TRUE(rt->IsCreated());
    rt->Destroy();
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    RenderTexture::SetActive(rt);  // destroyed: refused
    EXPECT_EQ(RenderTexture::Active(), nullptr);
}

}  // namespace
}  // namespace engine
