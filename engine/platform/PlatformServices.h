#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Opens a URL in the system browser.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// Opens url; no result comes back.
    virtual void OpenURL(std::string_view url) = 0;
};

/// What to hand to the operating system's share sheet.
struct ShareRequest {
    std::string subject;       ///< subject line, where the target app has one
    std::string text;          ///< body text
    std::string filePath;      ///< file to attach (a PNG photo); empty for none
    std::string chooserTitle;  ///< title of the app chooser
    bool showChooser = false;  ///< whether the app chooser is shown
};

/// The operating system's share sheet.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    /// Opens the sheet; what the user does with it is not reported.
    virtual void Share(const ShareRequest& request) = 0;
};

/// The platform's in-app store review flow.
class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    /// Asks for a review flow; done(true) when one may be launched. done may run before this returns.
    virtual void RequestReviewFlow(std::function<void(bool success)> done) = 0;
    /// Shows the flow obtained by RequestReviewFlow; done runs when it closes.
    virtual void LaunchReviewFlow(std::function<void()> done) = 0;
};

/// Preset patterns of the phone haptics library, with their stored numbers.
enum class HapticPreset : std::int32_t {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

/// Display name of a preset ("Selection", "LightImpact", ..., "None").
std::string_view HapticPresetName(HapticPreset preset);
/// All presets in ascending order of their numbers taken as unsigned (so None comes last).
const std::vector<HapticPreset>& HapticPresetsInOrder();

/// What the device's haptic motor can do, as the haptics library reports it.
struct HapticCapabilities {
    bool advancedRequirementsSupported = false;  ///< plays clips (else only presets)
    bool amplitudeModulation = false;
    bool frequencyModulation = false;
};

/// The phone haptics library: one clip player, presets and constant vibration behind a global switch.
class IPhoneHaptics {
public:
    virtual ~IPhoneHaptics() = default;
    /// Starts the library's controller; safe to call again (it re-reads the device).
    virtual void Initialize() {}
    /// The device's capabilities (read by Initialize).
    virtual HapticCapabilities DeviceCapabilities() const { return {}; }
    /// Global switch; while off, nothing plays.
    virtual void SetEnabled(bool enabled) = 0;
    /// Global switch.
    virtual bool IsEnabled() const = 0;
    /// Preset played instead of a clip on devices that cannot play clips.
    virtual void SetFallbackPreset(HapticPreset preset) = 0;
    /// Loads a clip by asset name into the single clip player, replacing the one loaded before.
    virtual void LoadClip(std::string_view clipName) = 0;
    /// Whether the loaded clip loops.
    virtual void SetLooping(bool looping) = 0;
    /// Plays the loaded clip.
    virtual void Play() = 0;
    /// Stops clip playback.
    virtual void Stop() = 0;
    /// True while a clip plays.
    virtual bool IsPlaying() const = 0;
    /// Multiplier of the clip's amplitude; may change while playing.
    virtual void SetClipLevel(float level) = 0;
    /// Shift of the clip's frequency; may change while playing.
    virtual void SetClipFrequencyShift(float shift) = 0;
    /// Plays a preset pattern.
    virtual void PlayPreset(HapticPreset preset) = 0;
    /// Plays a constant vibration; amplitude and frequency in 0..1, duration in seconds.
    virtual void PlayConstant(float amplitude, float frequency, float durationSeconds) = 0;
};

/// A video player on a scene object. Preparing may take frames; Play before IsPrepared starts once prepared.
class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;
    /// Starts preparing the video.
    virtual void Prepare() = 0;
    /// True once the video can play at once.
    virtual bool IsPrepared() const = 0;
    /// Plays (preparing first when needed).
    virtual void Play() = 0;
    /// Stops and rewinds.
    virtual void Stop() = 0;
    /// True while playing.
    virtual bool IsPlaying() const = 0;
};

/// The platform's services the game reaches through Application::Services().
struct PlatformServices {
    std::shared_ptr<IUrlOpener> urlOpener;      ///< system browser
    std::shared_ptr<IShareSheet> shareSheet;    ///< share sheet
    std::shared_ptr<IStoreReview> storeReview;  ///< store review flow
    std::shared_ptr<IPhoneHaptics> haptics;     ///< phone haptics library
    /// Makes a video player for a scene object.
    std::function<std::unique_ptr<IVideoPlayer>()> createVideoPlayer;
};

}  // namespace engine
