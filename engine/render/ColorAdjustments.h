#pragma once

#include "engine/math/Color.h"
#include "engine/render/VolumeProfile.h"

namespace engine {

/// The colour-adjustment effect of a post-processing profile: exposure in stops, contrast and saturation from -100
/// to 100, hue shift in degrees and a colour filter multiplied into the image (high dynamic range allowed).
class ColorAdjustments final : public VolumeComponent {
public:
    VolumeParameter<float> postExposure;
    VolumeParameter<float> contrast;
    VolumeParameter<Color> colorFilter{Color(1, 1, 1, 1)};
    VolumeParameter<float> hueShift;
    VolumeParameter<float> saturation;
};

}  // namespace engine
