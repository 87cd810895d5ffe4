#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class RawImage;
class RenderTexture;
class Texture2D;

/// Plays a video clip into a render texture. The engine decodes no compressed video: a clip is an image sequence,
/// named by `url` as a resource with its frame rate and frames, {"frameRate": 12, "frames": ["Video/Menu/000", ...]}
/// (each frame an image resource of the same size). Preparing decodes one frame a step, so a long clip is prepared
/// over several frames, as a real decoder would take its time; playing shows the frame of the play time.
class VideoPlayer : public MonoBehaviour {
public:
    std::string url;        ///< resource name of the clip description
    bool isLooping = true;  ///< start over at the end; else stop on the last frame
    bool playOnAwake = false;
    Ref<RawImage> targetImage;  ///< shows the target texture once prepared (optional)

    /// Starts decoding the clip (nothing when prepared, preparing or failed).
    void Prepare();
    bool IsPrepared() const { return _prepared; }
    bool IsPreparing() const { return _preparing; }
    /// The clip could not be read; it never becomes prepared.
    bool HasError() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    /// Plays from the current time; prepares first when needed.
    void Play();
    /// Stops and rewinds.
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Index of the frame shown, -1 before the first.
    int Frame() const { return _frame; }
    int FrameCount() const { return static_cast<int>(_framePaths.size()); }
    double FrameRate() const { return _frameRate; }

    /// The texture the frames are drawn into; made at the clip's size when preparation ends without one.
    std::shared_ptr<RenderTexture> TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target);
    /// Raised once preparation has ended.
    Event<>& OnPrepareCompleted() { return _prepareCompleted; }

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(VideoPlayer, url, isLooping, playOnAwake, targetImage)

private:
    void Fail(std::string error);
    void DecodeNextFrame();
    void ShowFrame(int frame);

    std::vector<std::string> _framePaths;
    std::vector<std::shared_ptr<Texture2D>> _frames;
    double _frameRate = 0.0;
    double _time = 0.0;
    int _frame = -1;
    bool _preparing = false;
    bool _prepared = false;
    bool _playing = false;
    bool _playWhenPrepared = false;
    std::string _error;
    std::shared_ptr<RenderTexture> _target;
    Event<> _prepareCompleted;
};

}  // namespace engine
