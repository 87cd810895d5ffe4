/*
 * Tints the picture by overriding a volume's colour filter, then lowers the volume's weight frame
 * by frame. OnStarted has to find the volume and its colour adjustments first.
 */
#include "core/session/GlobalVolumeChange.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/routine/Wait.h"

namespace Game {

void GlobalVolumeChange::OnStarted() {
    engine::Volume* volume = GetGameObject()->GetComponent<engine::Volume>();
    if (!volume) throw engine::MissingReferenceError("GlobalVolumeChange: no post-processing volume on its object");
    _volume = volume;
    // Zero weight keeps the picture untinted until ColorSelf runs.
    volume->SetWeight(0.0f);
    const auto& profile = volume->Profile();
    if (!profile) throw engine::MissingReferenceError("GlobalVolumeChange: the volume has no profile");
    _colorAdjustments = profile->TryGet<engine::ColorAdjustments>();
    if (!_colorAdjustments)
        throw engine::MissingReferenceError("GlobalVolumeChange: the volume's profile has no colour adjustments");
    _profile = profile;
}

engine::Routine GlobalVolumeChange::ColorSelf(engine::Color newColor) {
    engine::Volume* volume = _volume.Get();
    if (!volume || !_colorAdjustments) co_return;
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(newColor, h, s, v);
    // Hue and brightness are kept: pure red with a saturationValue of 0.5 becomes (1, 0.5, 0.5).
    _colorAdjustments->colorFilter.Override(engine::Color::HSVToRGB(h, saturationValue, v, true));
    volume->SetWeight(1.0f);
    for (float elapsed = 0.0f; elapsed < FadeSeconds; elapsed += engine::Time::DeltaTime()) {
        // The volume may be destroyed while the routine is suspended, so it is fetched again after
        // each wait.
        if (!(volume = _volume.Get())) co_return;
        // Halfway, at 1.25 s, the weight is 0.5.
        volume->SetWeight(1.0f - std::clamp(elapsed / FadeSeconds, 0.0f, 1.0f));
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::NextFrame();
}

}  // namespace Game
