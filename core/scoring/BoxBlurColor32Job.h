#pragma once

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Color32.h"

namespace Zib::ImageProcessing {

/// Separable sliding-window box blur of an 8-bit RGBA image in place: rows from the pixels into the copy,
/// then columns from the copy back into the pixels. Edges repeat the first and last pixel; every channel
/// (alpha too) is averaged and rounded to the nearest integer, halves to even. The cost is the same for
/// any radius.
struct BoxBlurColor32Job {
    engine::NativeArray<engine::Color32> copy;     ///< scratch of w x h pixels
    int w = 0, h = 0;                              ///< image size, pixels
    int r = 0;                                     ///< radius; needs 2r + 1 <= min(w, h) (see ClampRadius)
    engine::NativeArray<engine::Color32> results;  ///< the pixels, blurred in place

    /// The largest radius the image allows: (min(w, h) - 1) / 2; a wider window would read outside a row.
    static int MaxRadius(int width, int height);
    /// radius clamped to MaxRadius (and to 0 from below); logs a warning naming what when it had to clamp.
    static int ClampRadius(int radius, int width, int height, const char* what);

    /// Blurs on the calling thread. A radius of 0 or less, or one too wide for the image, leaves the pixels as
    /// they are (callers clamp first).
    void Execute() const;
    /// Runs Execute as one job.
    engine::JobHandle Schedule() const;
};

}  // namespace Zib::ImageProcessing
