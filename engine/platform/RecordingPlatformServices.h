#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/PlatformServices.h"

namespace engine {

/// Test double of the system browser: keeps every URL.
class RecordingUrlOpener : public IUrlOpener {
public:
    void OpenURL(std::string_view url) override { urls.emplace_back(url); }
    std::vector<std::string> urls;  ///< opened URLs, oldest first
};

/// Test double of the share sheet: keeps every request.
class RecordingShareSheet : public IShareSheet {
public:
    void Share(const ShareRequest& request) override { requests.push_back(request); }
    std::vector<ShareRequest> requests;  ///< shared requests, oldest first
};

/// Test double of the review flow; answers at once with requestSucceeds unless holdRequests, then FinishRequest answers.
class RecordingStoreReview : public IStoreReview {
public:
    void RequestReviewFlow(std::function<void(bool)> done) override;
    void LaunchReviewFlow(std::function<void()> done) override;
    /// Answers the oldest held request.
    void FinishRequest(bool success);

    bool requestSucceeds = true;  ///< answer given to requests
    bool holdRequests = false;    ///< keep requests pending until FinishRequest
    int requestCount = 0;         ///< RequestReviewFlow calls
    int launchCount = 0;          ///< LaunchReviewFlow calls

private:
    std::vector<std::function<void(bool)>> _held;
};

/// Test double of the haptics library: the state plus a journal of calls such as "PlayPreset(LightImpact)".
class RecordingPhoneHaptics : public IPhoneHaptics {
public:
    void SetEnabled(bool value) override;
    bool IsEnabled() const override;
    void SetFallbackPreset(HapticPreset preset) override;
    void LoadClip(std::string_view clipName) override;
    void SetLooping(bool value) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void SetClipLevel(float level) override;
    void SetClipFrequencyShift(float shift) override;
    void PlayPreset(HapticPreset preset) override;
    void PlayConstant(float amplitude, float frequency, float durationSeconds) override;
    void Initialize() override;
    HapticCapabilities DeviceCapabilities() const override;

    /// Copy of the journal.
    std::vector<std::string> Calls() const;
    /// Forgets the journal.
    void ClearCalls();

    bool enabled = true;                              ///< global switch
    bool playing = false;                             ///< clip playing
    bool looping = false;                             ///< loaded clip loops
    std::string clip;                                 ///< loaded clip name
    HapticPreset fallback = HapticPreset::Selection;  ///< fallback preset
    float clipLevel = 1.0f;                           ///< amplitude multiplier
    float frequencyShift = 0.0f;                      ///< frequency shift
    HapticCapabilities capabilities;                  ///< what DeviceCapabilities reports

private:
    void Record(std::string call);
    mutable std::mutex _mutex;
    std::vector<std::string> _calls;
};

/// Test double of a video player: preparing finishes only when the test calls FinishPreparing.
class RecordingVideoPlayer : public IVideoPlayer {
public:
    void Prepare() override { ++prepareCalls; }
    bool IsPrepared() const override { return prepared; }
    void Play() override;
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    /// Completes preparation (and starts a Play asked for before).
    void FinishPreparing();

    int prepareCalls = 0;        ///< Prepare calls
    int playCalls = 0;           ///< Play calls
    bool prepared = false;       ///< ready to play
    bool playing = false;        ///< playing
    bool playWhenReady = false;  ///< Play was called before prepared
};

/// One recording double of each service, and the PlatformServices that hands them out.
struct RecordingPlatformServices {
    std::shared_ptr<RecordingUrlOpener> urlOpener = std::make_shared<RecordingUrlOpener>();        ///< browser
    std::shared_ptr<RecordingShareSheet> shareSheet = std::make_shared<RecordingShareSheet>();     ///< share sheet
    std::shared_ptr<RecordingStoreReview> storeReview = std::make_shared<RecordingStoreReview>();  ///< review flow
    std::shared_ptr<RecordingPhoneHaptics> haptics = std::make_shared<RecordingPhoneHaptics>();    ///< haptics
    std::vector<RecordingVideoPlayer*> videoPlayers;  ///< players made so far; valid while their owners keep them

    /// Services for Application::SetServices; the video factory records the players it makes.
    PlatformServices Services();
};

}  // namespace engine
