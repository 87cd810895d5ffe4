/*
 * Checks against SDL's dummy driver that a device opens, takes mixes and keeps its queue bounded.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

TEST(SdlAudioOutputTest, QueuesMixesOnTheDummyDeviceAndBoundsTheBacklog) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // headless: SDL's null device still takes queued sound
    auto out = SdlAudioOutput::Open(48000);
    ASSERT_NE(out, nullptr);
    EXPECT_GT(out->SampleRate(), 0);
    std::vector<float> frame(2 * out->SampleRate() / 10, 0.25f);  // 0.1 s
    for (int i = 0; i < 10; ++i) out->Submit(frame);
    // The limit is tested before a mix is queued, so the queue can hold 0.25 s plus one more 0.1 s
    // mix.
    EXPECT_LE(out->QueuedBytes(), 0.35 * out->SampleRate() * 2 * sizeof(float)) << "backlog dropped past 0.25 s";
    out->Submit({});
}

}  // namespace
}  // namespace engine
