/*
 * Drives the read-back queue frame by frame and checks when requests finish, what bytes they hold
 * and how failures are reported. The plain tests call Update or WaitAllRequests themselves, while
 * the last fixture lets whole engine frames do it through a component. The queue, the support
 * switch and the count of forced failures are static, so they outlive a single test and have to be
 * put back after it. A request is followed through the shared pointer the call returns, or through
 * its callback.
 */
#include "engine/render/AsyncGPUReadback.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Holds an opaque red 4 x 2 texture, so a full read is 32 bytes as RGBA32 and 8 bytes as R8.
class ReadbackTest : public ::testing::Test {
protected:
    ReadbackTest() {
        // Requests left over from elsewhere would be counted by PendingCount, so the queue is
        // emptied before the test begins.
        AsyncGPUReadback::WaitAllRequests();
        rt = std::make_shared<RenderTexture>(4, 2);
        rt->EditPixels().Fill(Color(1, 0, 0, 1));
    }
    ~ReadbackTest() override {
        AsyncGPUReadback::WaitAllRequests();
        AsyncGPUReadback::SetSupported(true);
        // A count the test did not use up would make requests of the next test fail.
        AsyncGPUReadback::FailNextRequests(0);
    }
    std::shared_ptr<RenderTexture> rt;
};

TEST_F(ReadbackTest, CompletesOnTheNextFrameWithTheTexelsAsTheyWereWhenAsked) {
    int calls = 0;
    auto request = AsyncGPUReadback::Request(rt, TextureFormat::RGBA32, [&](const AsyncGPUReadbackRequest& r) {
        ++calls;
        EXPECT_TRUE(r.Done());
    });
    rt->EditPixels().Fill(Color(0, 1, 0, 1));  // later paint must not reach the request
    AsyncGPUReadback::Update();                // the frame the request was made in
    EXPECT_FALSE(request->Done());
    AsyncGPUReadback::Update();
    ASSERT_TRUE(request->Done());
    EXPECT_FALSE(request->HasError());
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(request->GetData().size(), 4u * 2 * 4);
    // Red at 255 and green at 0 are the first fill; had the later green paint reached the request,
    // the two would be swapped.
    EXPECT_EQ(request->GetData()[0], 255);
    EXPECT_EQ(request->GetData()[1], 0);
    EXPECT_EQ(request->Width(), 4);
}

TEST_F(ReadbackTest, FailuresCompleteWithAnErrorAndNoData) {
    AsyncGPUReadback::FailNextRequests(1);
    // The single forced failure goes to the first request made after it was set, so the order of
    // these two calls decides which one fails.
    auto failed = AsyncGPUReadback::Request(rt);
    auto fine = AsyncGPUReadback::Request(rt);
    // Columns 2 to 5 are asked of a texture whose last column is 3, so the block leaves it on the
    // right.
    auto outside = AsyncGPUReadback::Request(rt, 2, 4, 0, 1, 0, 1, TextureFormat::RGBA32);
    auto none = AsyncGPUReadback::Request(nullptr);
    // Bad requests are queued like good ones: the caller gets a request object in every case here
    // and learns of the error when it completes.
    EXPECT_EQ(AsyncGPUReadback::PendingCount(), 4);
    AsyncGPUReadback::WaitAllRequests();
    EXPECT_TRUE(failed->Done() && failed->HasError() && failed->GetData().empty());
    EXPECT_TRUE(fine->Done() && !fine->HasError());
    EXPECT_TRUE(outside->HasError());
    EXPECT_TRUE(none->HasError());
    EXPECT_EQ(AsyncGPUReadback::PendingCount(), 0);

    AsyncGPUReadback::SetSupported(false);
    auto unsupported = AsyncGPUReadback::Request(rt);
    AsyncGPUReadback::WaitAllRequests();
    EXPECT_TRUE(unsupported->HasError());
}

TEST_F(ReadbackTest, ReadsIntoACallerBufferOfTheRightSizeInTheAskedFormat) {
    // R8 takes one byte per texel, so 4 x 2 texels need exactly 8 bytes; the 3-byte buffer below
    // does not match.
    std::vector<std::uint8_t> buffer(4 * 2);
    auto request = AsyncGPUReadback::RequestInto(buffer, rt, TextureFormat::R8);
    std::vector<std::uint8_t> small(3);
    auto wrong = AsyncGPUReadback::RequestInto(small, rt, TextureFormat::R8);
    // The caller's buffer is still untouched here, because it is written on completion and not
    // when the request is made.
    EXPECT_EQ(buffer[0], 0);
    AsyncGPUReadback::WaitAllRequests();
    EXPECT_FALSE(request->HasError());
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(8, 255));
    EXPECT_TRUE(wrong->HasError());
    // A wrong size is refused as a whole: not even the 3 bytes that would fit are written.
    EXPECT_EQ(small, std::vector<std::uint8_t>(3, 0));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ReadbackTest, ARegionReadsTheSameBytesInItsOwnLayoutAsThroughAnother) {
    // Every texel distinct, so a wrong row or column offset shows; RGBA32 is the texture's own layout (copied as
    // bytes), ARGB32 goes through the colour conversion.
    auto big = std::make_shared<RenderTexture>(5, 4);
    auto& bytes = big->EditPixels().Bytes();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            // Rows are packed without padding, 5 texels of 4 bytes each, so texel (2, 1) starts at
            // byte 28.
            std::uint8_t* p = bytes.data() + (y * 5 + x) * 4;
            // With y below 10, 10 * x + y differs for every texel, and its largest value, 43, fits
            // a byte.
            p[0] = static_cast<std::uint8_t>(10 * x + y), p[1] = static_cast<std::uint8_t>(7 * y);
            p[2] = static_cast<std::uint8_t>(x + 100), p[3] = 200;
        }
    // The arguments pair start and size per axis: x from 1 for 3 columns, y from 1 for 2 rows,
    // slice 0 for 1.
    auto own = AsyncGPUReadback::Request(big, 1, 3, 1, 2, 0, 1, TextureFormat::RGBA32);
    auto other = AsyncGPUReadback::Request(big, 1, 3, 1, 2, 0, 1, TextureFormat::ARGB32);
    AsyncGPUReadback::WaitAllRequests();
    ASSERT_EQ(own->GetData().size(), 3u * 2 * 4);
    ASSERT_EQ(other->GetData().size(), own->GetData().size());
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            // The result is packed to the block's own width, so its row step is 3 texels and not
            // the 5 of the source.
            const std::uint8_t* a = own->GetData().data() + (j * 3 + i) * 4;
            const std::uint8_t* b = other->GetData().data() + (j * 3 + i) * 4;
            const int x = 1 + i, y = 1 + j;
            EXPECT_EQ(a[0], 10 * x + y);
            EXPECT_EQ(a[1], 7 * y);
            EXPECT_EQ(a[2], x + 100);
            EXPECT_EQ(a[3], 200);
            // ARGB32 stores alpha first. Texel (1, 1) is 11, 7, 101, 200 in the first result and
            // 200, 11, 7, 101 in the second; taking b[1], b[2], b[3], b[0] restores the first
            // order.
            EXPECT_EQ((std::array{b[1], b[2], b[3], b[0]}), (std::array{a[0], a[1], a[2], a[3]}));
        }
}

TEST_F(ReadbackTest, CancelEndsRequestsWithoutCallingBack) {
    bool called = false;
    std::vector<std::uint8_t> buffer(4 * 2 * 4, 0);
    auto request = AsyncGPUReadback::RequestInto(buffer, rt, TextureFormat::RGBA32,
                                                 [&](const AsyncGPUReadbackRequest&) { called = true; });
    AsyncGPUReadback::CancelAll();
    // Two updates would complete a request that was still queued, so they show that the cancelled
    // one has really left the queue.
    AsyncGPUReadback::Update();
    AsyncGPUReadback::Update();
    EXPECT_TRUE(request->Done());
    EXPECT_TRUE(request->HasError());
    EXPECT_FALSE(called);
    EXPECT_EQ(buffer[0], 0);
}

}  // namespace
}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

// Asks for a read-back in its first frame, as the hair evaluators do.
class Asker : public MonoBehaviour {
public:
    std::shared_ptr<RenderTexture> source = std::make_shared<RenderTexture>(2, 2);
    std::shared_ptr<AsyncGPUReadbackRequest> request;
    int completedInFrame = -1;
    int frame = 0;

protected:
    void OnFrame() override {
        ++frame;
        // The kept pointer makes this a one-time request; later frames merely advance the counter
        // that the callback records.
        if (!request)
            request = AsyncGPUReadback::Request(source, TextureFormat::RGBA32,
                                                [this](const AsyncGPUReadbackRequest&) { completedInFrame = frame; });
    }
};

using ReadbackFrameTest = test::EngineFixture;

TEST_F(ReadbackFrameTest, ARequestFromAFrameCompletesInTheNextFramesRendering) {
    auto* asker = GameObject::Create("Evaluator")->AddComponent<Asker>();
    Step();
    ASSERT_TRUE(asker->request);
    EXPECT_FALSE(asker->request->Done());
    Step();
    EXPECT_TRUE(asker->request->Done());
    // The counter is raised to 2 by the second OnFrame before the callback runs, so completion
    // falls after the components' frame code within the same step.
    EXPECT_EQ(asker->completedInFrame, 2);
}

TEST_F(ReadbackTest, ARequestStillHeldKeepsItsDataWhileLaterRequestsReuseFinishedOnes) {
    // Fire-and-forget requests are reused once done; one the caller keeps is never handed out again.
    auto held = AsyncGPUReadback::Request(rt, 0, 1, 0, 1, 0, 1, TextureFormat::RGBA32);
    std::vector<int> reds;
    // Each pass is one frame: its Update completes the R8 request of the pass before, and the
    // request of the last pass is left for WaitAllRequests.
    for (int frame = 0; frame < 4; ++frame) {
        rt->EditPixels().Fill(Color(frame / 4.0f, 0, 0, 1));
        AsyncGPUReadback::Request(rt, 0, 1, 0, 1, 0, 1, TextureFormat::R8,
                                  [&](const AsyncGPUReadbackRequest& r) { reds.push_back(r.GetData().at(0)); });
        AsyncGPUReadback::Update();
    }
    AsyncGPUReadback::WaitAllRequests();
    // The fills are 0, 0.25, 0.5 and 0.75 of 255, rounded to the nearest byte: 63.75 gives 64,
    // 127.5 gives 128 and 191.25 gives 191. Their order shows that callbacks run in the order of
    // the requests.
    EXPECT_EQ(reds, (std::vector<int>{0, 64, 128, 191}));
    ASSERT_TRUE(held->Done());
    ASSERT_EQ(held->GetData().size(), 4u);
    EXPECT_EQ(held->GetData()[0], 255);  // the red of the fixture, read before the loop painted
    EXPECT_EQ(held->Width(), 1);
}

}  // namespace
}  // namespace engine
