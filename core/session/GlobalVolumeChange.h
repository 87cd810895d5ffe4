#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class ColorAdjustments;
class Volume;
class VolumeProfile;
}  // namespace engine

namespace Game {

/// A short colour tint of the whole picture through the post-processing volume on its object: ColorSelf filters the
/// image with a colour of fixed saturation and fades the tint out over 2.5 s.
class GlobalVolumeChange final : public engine::MonoBehaviour {
public:
    static constexpr float FadeSeconds = 2.5f;

    float saturationValue = 0.5f;

    /// The colour with its saturation replaced by saturationValue becomes the colour filter; the volume's weight
    /// goes to 1 and then down to 0 over FadeSeconds; one more frame ends the routine. Nothing before the start
    /// found the volume's colour adjustments.
    engine::Routine ColorSelf(engine::Color newColor);
    engine::Volume* Volume() const { return _volume.Get(); }

    /// Takes the volume of its object and sets its weight to 0. Throws engine::MissingReferenceError naming the
    /// missing piece when there is no volume, the volume has no profile or the profile no colour adjustments.
    void OnStarted() override;

    ENGINE_FIELDS(GlobalVolumeChange, saturationValue)

private:
    engine::Ref<engine::Volume> _volume;
    engine::ColorAdjustments* _colorAdjustments = nullptr;  // owned by the volume's profile, which _profile keeps
    std::shared_ptr<engine::VolumeProfile> _profile;
};

}  // namespace Game
