/*
 * Plays a config's record on the phone haptics library, which is looked up on each call and may be
 * null. A clip play cancels the shared fade, starts the clip at its start values and hands a new
 * tween the job of moving the level and stopping the clip. Presets and constant vibrations go
 * straight to the library.
 */
#include "customer_work/feedback/HapticConfig.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/platform/Application.h"
#include "engine/tween/Tween.h"

namespace Game {

namespace {
// The library has a single clip player, so one fade at a time: owned here, replaced by every clip play.
engine::Tween& RunningFade() {
    static engine::Tween fade;
    return fade;
}
}  // namespace

engine::IPhoneHaptics* HapticConfig::Library() { return engine::Application::Services().haptics.get(); }

void HapticConfig::CancelFade() {
    if (RunningFade().IsAlive()) RunningFade().Kill();
    // The empty tween also releases the finished or killed one and its callbacks.
    RunningFade() = {};
}

bool PredefinedClipData::Fades() const {
    // The smallest positive float makes this practically an exact comparison: 0.8 against 0.8 is
    // no fade, while a visibly tiny difference already is one.
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();
    return std::abs(startAmplitudeMultiplier - endAmplitudeMultiplier) > epsilon ||
           std::abs(startFrequencyMultiplier - endFrequencyMultiplier) > epsilon;
}

void PredefinedClipData::Play() const {
    HapticConfig::CancelFade();
    engine::IPhoneHaptics* library = HapticConfig::Library();
    if (!library) return;
    library->SetFallbackPreset(fallback);
    library->LoadClip(clip);
    library->SetLooping(loop);
    library->Play();
    library->SetClipLevel(startAmplitudeMultiplier);
    library->SetClipFrequencyShift(startFrequencyMultiplier);
    // The fade reaches the library afresh on each step (it may be replaced) and copies the values it needs, so it
    // outlives neither the library nor this record.
    const bool fades = Fades();
    const float a0 = startAmplitudeMultiplier, a1 = endAmplitudeMultiplier;
    const float f0 = startFrequencyMultiplier, f1 = endFrequencyMultiplier;
    // The tween runs even when nothing fades, because its completion is what stops the clip,
    // looping or not. For a level from 1 to 0, p = 0.25 gives 1 + 0.25 * (0 - 1) = 0.75.
    RunningFade() = engine::Tween::Value(0.0f, 1.0f, duration, [fades, a0, a1, f0, f1](float p) {
                        if (!fades) return;
                        engine::IPhoneHaptics* lib = HapticConfig::Library();
                        if (!lib) return;
                        p = std::clamp(p, 0.0f, 1.0f);
                        lib->SetClipLevel(a0 + p * (a1 - a0));
                        lib->SetClipFrequencyShift(f0 + p * (f1 - f0));
                    }).OnComplete([] {
        if (engine::IPhoneHaptics* lib = HapticConfig::Library()) lib->Stop();
    });
}

void PresetClipData::Play() const {
    if (engine::IPhoneHaptics* library = HapticConfig::Library()) library->PlayPreset(presetType);
}

void VibrationClipData::Play() const {
    if (engine::IPhoneHaptics* library = HapticConfig::Library()) library->PlayConstant(amplitude, frequency, duration);
}

void HapticConfig::Play() const {
    // There is no default case, so a value outside the enum plays nothing, like None.
    switch (hapticType) {
        case HapticType::None:
            return;
        case HapticType::PredefinedClip:
            predefinedClip.Play();
            return;
        case HapticType::Preset:
            preset.Play();
            return;
        case HapticType::Vibration:
            vibration.Play();
            return;
    }
}

void HapticConfig::StopPlayback() {
    // The fade goes first, so that it cannot set levels or stop a later clip.
    CancelFade();
    if (engine::IPhoneHaptics* library = Library()) library->Stop();
}

void HapticConfig::Stop() const { StopPlayback(); }

// Asks the library, not this config, so it is also true while another config's clip plays.
bool HapticConfig::IsPlaying() const {
    const engine::IPhoneHaptics* library = Library();
    return library && library->IsPlaying();
}

}  // namespace Game
