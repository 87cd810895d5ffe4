/*
 * Stands in for the phone services on a desktop: calls that would open something are written to
 * the log, and callbacks run before the call returns. MakeDesktopPlatformServices builds the set,
 * and callers then work through the interfaces. The haptics object only tracks whether a clip
 * would be playing, in three flags guarded by one mutex; settings and presets that no motor could
 * render are dropped.
 */
#include "engine/platform/DesktopPlatformServices.h"

#include <array>
#include <filesystem>

#include "engine/io/Log.h"

namespace engine {

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::None:
            return "None";
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    // Reached when the stored number matches no enumerator, for instance 42 cast to HapticPreset.
    return "None";
}

const std::vector<HapticPreset>& HapticPresetsInOrder() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // None is stored as -1, which is 4294967295 as an unsigned 32-bit number and so comes after
    // SoftImpact at 8.
    static const std::vector<HapticPreset> order = {
            HapticPreset::Selection,   HapticPreset::Success,      HapticPreset::Warning,     HapticPreset::Failure,
            HapticPreset::LightImpact, HapticPreset::MediumImpact, HapticPreset::HeavyImpact, HapticPreset::RigidImpact,
            HapticPreset::SoftImpact,  HapticPreset::None,
    };
    return order;
}

void DesktopUrlOpener::OpenURL(std::string_view url) {
    // Cuts at the first ? or #, so a fragment goes too. With neither present, find_first_of gives
    // npos and substr keeps the whole URL.
    std::string_view shown = url.substr(0, url.find_first_of("?#"));
    Log::Info("OpenURL " + std::string(shown));
}

void DesktopShareSheet::Share(const ShareRequest& request) {
    std::string file = request.filePath.empty() ? "none" : std::filesystem::path(request.filePath).filename().string();
    Log::Info("Share sheet: subject \"" + request.subject + "\", file " + file);
}

void DesktopStoreReview::RequestReviewFlow(std::function<void(bool)> done) {
    Log::Info("Store review flow requested");
    if (done) done(true);
}

void DesktopStoreReview::LaunchReviewFlow(std::function<void()> done) {
    Log::Info("Store review flow launched");
    if (done) done();
}

void DesktopPhoneHaptics::SetEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _enabled = enabled;
    // Switching off ends playback; switching back on does not resume it, so a new Play is needed.
    if (!enabled) _playing = false;
}

bool DesktopPhoneHaptics::IsEnabled() const {
    std::lock_guard lock(_mutex);
    return _enabled;
}

void DesktopPhoneHaptics::SetFallbackPreset(HapticPreset) {}

void DesktopPhoneHaptics::LoadClip(std::string_view) {
    std::lock_guard lock(_mutex);
    _clipLoaded = true;
    _playing = false;
}

void DesktopPhoneHaptics::SetLooping(bool) {}

void DesktopPhoneHaptics::Play() {
    std::lock_guard lock(_mutex);
    // While disabled, or before the first LoadClip, Play leaves the state not playing.
    _playing = _enabled && _clipLoaded;
}

void DesktopPhoneHaptics::Stop() {
    std::lock_guard lock(_mutex);
    _playing = false;
}

bool DesktopPhoneHaptics::IsPlaying() const {
    std::lock_guard lock(_mutex);
    return _playing;
}

void DesktopPhoneHaptics::SetClipLevel(float) {}
void DesktopPhoneHaptics::SetClipFrequencyShift(float) {}
void DesktopPhoneHaptics::PlayPreset(HapticPreset) {}
void DesktopPhoneHaptics::PlayConstant(float, float, float) {}

PlatformServices MakeDesktopPlatformServices() {
    PlatformServices services;
    services.urlOpener = std::make_shared<DesktopUrlOpener>();
    services.shareSheet = std::make_shared<DesktopShareSheet>();
    services.storeReview = std::make_shared<DesktopStoreReview>();
    services.haptics = std::make_shared<DesktopPhoneHaptics>();
    services.createVideoPlayer = [] { return std::make_unique<DesktopVideoPlayer>(); };
    return services;
}

}  // namespace engine
