#pragma once

#include <string>

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"
#include "engine/platform/PlatformServices.h"

namespace Game {

/// Which of a config's records plays.
enum class HapticType : int { None = 0, PredefinedClip = 1, Preset = 2, Vibration = 3 };

/// A recorded haptic clip of the phone haptics library, played with a fade of its level and frequency.
struct PredefinedClipData {
    std::string clip;                                                 ///< clip asset name of the haptics library
    engine::HapticPreset fallback = engine::HapticPreset::Selection;  ///< played where clips cannot be
    bool loop = false;
    float duration = 1.0f;  ///< seconds the fade runs; the clip stops when it ends
    float startAmplitudeMultiplier = 1.0f;
    float endAmplitudeMultiplier = 1.0f;
    float startFrequencyMultiplier = 1.0f;
    float endFrequencyMultiplier = 1.0f;

    /// Loads and plays the clip at the start level and shift, then fades to the end values over duration and
    /// stops. The library has one clip player, so every clip play (of any record) cancels the running fade first:
    /// the fade of a clip that was replaced must not stop or re-level its successor.
    void Play() const;
    /// True when the start and end multipliers differ (the fade changes anything).
    bool Fades() const;

    ENGINE_FIELDS(PredefinedClipData, clip, fallback, loop, duration, startAmplitudeMultiplier, endAmplitudeMultiplier,
                  startFrequencyMultiplier, endFrequencyMultiplier)
};

/// One of the library's preset patterns.
struct PresetClipData {
    engine::HapticPreset presetType = engine::HapticPreset::Selection;
    void Play() const;
    ENGINE_FIELDS(PresetClipData, presetType)
};

/// A constant vibration.
struct VibrationClipData {
    float amplitude = 1.0f;
    float frequency = 1.0f;
    float duration = 3.0f;  ///< seconds
    void Play() const;
    ENGINE_FIELDS(VibrationClipData, amplitude, frequency, duration)
};

/// How one phone vibration effect plays: a faded clip, a preset or a constant vibration. Whether haptics are on
/// at all is the library's own switch (set from the saved setting); configs do not check it.
class HapticConfig : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "HapticConfig"; }

    HapticType hapticType = HapticType::None;
    PredefinedClipData predefinedClip;
    PresetClipData preset;
    VibrationClipData vibration;

    /// Plays the record hapticType names (None plays nothing).
    void Play() const;
    /// Stops the library's clip playback, whatever the type.
    void Stop() const;
    /// Whether the library plays a clip.
    bool IsPlaying() const;

    /// The platform's haptics library, or null where there is none.
    static engine::IPhoneHaptics* Library();
    /// Cancels the running clip fade, if any.
    static void CancelFade();
    /// Cancels the fade and stops the library's clip playback.
    static void StopPlayback();

    ENGINE_FIELDS(HapticConfig, hapticType, predefinedClip, preset, vibration)
};

ENGINE_ENUM_NAMES(HapticType, None, PredefinedClip, Preset, Vibration)

}  // namespace Game
