/*
 * Replaces the platform services with doubles that remember what was asked of them, so that a test
 * can check calls and decide when slow work ends. Review requests can be held and video
 * preparation stays pending until the test finishes it, while haptics calls update public state
 * and then append a line to a journal. Services() hands out the same objects the test holds, so
 * both sides see one state.
 */
#include "engine/platform/RecordingPlatformServices.h"

#include <sstream>

namespace engine {

void RecordingStoreReview::RequestReviewFlow(std::function<void(bool)> done) {
    ++requestCount;
    if (holdRequests) {
        // An empty callback is held too, so each FinishRequest answers exactly one request.
        _held.push_back(std::move(done));
        return;
    }
    if (done) done(requestSucceeds);
}

void RecordingStoreReview::LaunchReviewFlow(std::function<void()> done) {
    ++launchCount;
    if (done) done();
}

void RecordingStoreReview::FinishRequest(bool success) {
    if (_held.empty()) return;
    // Taken out of the queue before it runs, so a callback that requests another review can append
    // to _held without disturbing this one.
    auto done = std::move(_held.front());
    _held.erase(_held.begin());
    if (done) done(success);
}

namespace {
std::string Number(float v) {
    std::ostringstream out;
    // Default stream formatting drops trailing zeros and keeps six significant digits: 1.0 is
    // journalled as "1" and 0.5 as "0.5", which expected strings must match.
    out << v;
    return out.str();
}
}  // namespace

void RecordingPhoneHaptics::Record(std::string call) {
    // Callers must not hold _mutex, since one thread cannot lock a std::mutex twice.
    std::lock_guard lock(_mutex);
    _calls.push_back(std::move(call));
}

std::vector<std::string> RecordingPhoneHaptics::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

void RecordingPhoneHaptics::ClearCalls() {
    std::lock_guard lock(_mutex);
    _calls.clear();
}

void RecordingPhoneHaptics::SetEnabled(bool value) {
    enabled = value;
    Record(std::string("SetEnabled(") + (value ? "true" : "false") + ")");
}

bool RecordingPhoneHaptics::IsEnabled() const { return enabled; }

void RecordingPhoneHaptics::SetFallbackPreset(HapticPreset preset) {
    fallback = preset;
    Record("SetFallbackPreset(" + std::string(HapticPresetName(preset)) + ")");
}

void RecordingPhoneHaptics::LoadClip(std::string_view clipName) {
    clip = clipName;
    playing = false;
    Record("LoadClip(" + clip + ")");
}

void RecordingPhoneHaptics::SetLooping(bool value) {
    looping = value;
    Record(std::string("SetLooping(") + (value ? "true" : "false") + ")");
}

void RecordingPhoneHaptics::Play() {
    // An empty clip name counts as nothing loaded: the call is journalled, but playing becomes
    // false.
    playing = enabled && !clip.empty();
    Record("Play()");
}

void RecordingPhoneHaptics::Stop() {
    playing = false;
    Record("Stop()");
}

bool RecordingPhoneHaptics::IsPlaying() const { return playing; }

void RecordingPhoneHaptics::SetClipLevel(float level) {
    clipLevel = level;
    Record("SetClipLevel(" + Number(level) + ")");
}

void RecordingPhoneHaptics::SetClipFrequencyShift(float shift) {
    frequencyShift = shift;
    Record("SetClipFrequencyShift(" + Number(shift) + ")");
}

void RecordingPhoneHaptics::PlayPreset(HapticPreset preset) {
    Record("PlayPreset(" + std::string(HapticPresetName(preset)) + ")");
}

void RecordingPhoneHaptics::PlayConstant(float amplitude, float frequency, float durationSeconds) {
    Record("PlayConstant(" + Number(amplitude) + ", " + Number(frequency) + ", " + Number(durationSeconds) + ")");
}

void RecordingPhoneHaptics::Initialize() { Record("Initialize"); }

HapticCapabilities RecordingPhoneHaptics::DeviceCapabilities() const {
    std::lock_guard lock(_mutex);
    return capabilities;
}

void RecordingVideoPlayer::Play() {
    ++playCalls;
    if (prepared)
        playing = true;
    else
        playWhenReady = true;
}

void RecordingVideoPlayer::FinishPreparing() {
    prepared = true;
    if (playWhenReady) {
        // Cleared so that a second FinishPreparing does not restart a player stopped in between.
        playWhenReady = false;
        playing = true;
    }
}

PlatformServices RecordingPlatformServices::Services() {
    PlatformServices services;
    services.urlOpener = urlOpener;
    services.shareSheet = shareSheet;
    services.storeReview = storeReview;
    services.haptics = haptics;
    // The factory captures this, so the object must stay alive and in place as long as a copy of
    // the returned services may make players.
    services.createVideoPlayer = [this] {
        auto player = std::make_unique<RecordingVideoPlayer>();
        videoPlayers.push_back(player.get());
        return player;
    };
    return services;
}

}  // namespace engine
