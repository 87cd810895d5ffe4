/*
 * Checks that Fill leaves each pixel equal to one written by Set, across four layouts and three
 * sizes, and leaves an empty buffer alone.
 */
#include "engine/render/PixelBuffer.h"

#include <gtest/gtest.h>

#include <utility>

namespace engine {
namespace {

TEST(PixelBuffer, FillReachesEveryPixelOfEveryLayoutAndSize) {
    const Color colour(0.2f, 0.4f, 0.6f, 0.8f);
    for (const PixelLayout layout : {PixelLayout::RGBA8, PixelLayout::RGB8, PixelLayout::R8, PixelLayout::RGBAF})
        for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{301, 299}}) {
            PixelBuffer pixels(w, h, 1, layout);
            pixels.Fill(colour);
            // The reference is a stored pixel, not the colour itself, because layouts drop
            // channels: R8 reads this colour back with green and blue 0 and alpha 1.
            PixelBuffer one(1, 1, 1, layout);
            one.Set(0, colour);
            int differing = 0;
            for (int i = 0; i < pixels.PixelCount(); ++i) differing += pixels.Get(i) != one.Get(0);
            EXPECT_EQ(differing, 0) << static_cast<int>(layout) << " " << w << "x" << h;
        }
    PixelBuffer empty;
    empty.Fill(colour);  // nothing to fill, nothing to crash
    EXPECT_EQ(empty.PixelCount(), 0);
}

}  // namespace
}  // namespace engine
