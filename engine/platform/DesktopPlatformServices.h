#pragma once

#include <mutex>

#include "engine/platform/PlatformServices.h"

namespace engine {

/// Desktop edition: no browser, share sheet, store or vibration motor, so each call is logged (never with secrets) and state kept where callers read it back.
class DesktopUrlOpener : public IUrlOpener {
public:
    /// Logs the URL without its query (queries may carry tokens).
    void OpenURL(std::string_view url) override;
};

/// Logs the share request.
class DesktopShareSheet : public IShareSheet {
public:
    /// Logs the subject and the attached file name.
    void Share(const ShareRequest& request) override;
};

/// Logs and reports a flow that succeeds at once.
class DesktopStoreReview : public IStoreReview {
public:
    /// Calls done(true) at once.
    void RequestReviewFlow(std::function<void(bool)> done) override;
    /// Calls done at once.
    void LaunchReviewFlow(std::function<void()> done) override;
};

/// Keeps the haptics state (playing, level, shift) without a motor.
class DesktopPhoneHaptics : public IPhoneHaptics {
public:
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    void SetFallbackPreset(HapticPreset preset) override;
    void LoadClip(std::string_view clipName) override;
    void SetLooping(bool looping) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void SetClipLevel(float level) override;
    void SetClipFrequencyShift(float shift) override;
    void PlayPreset(HapticPreset preset) override;
    void PlayConstant(float amplitude, float frequency, float durationSeconds) override;

private:
    mutable std::mutex _mutex;
    bool _enabled = true;
    bool _playing = false;
    bool _clipLoaded = false;
};

/// A video player that is prepared as soon as asked and plays nothing.
class DesktopVideoPlayer : public IVideoPlayer {
public:
    void Prepare() override { _prepared = true; }
    bool IsPrepared() const override { return _prepared; }
    void Play() override {
        _prepared = true;
        _playing = true;
    }
    void Stop() override { _playing = false; }
    bool IsPlaying() const override { return _playing; }

private:
    bool _prepared = false;
    bool _playing = false;
};

/// All desktop services together.
PlatformServices MakeDesktopPlatformServices();

}  // namespace engine
