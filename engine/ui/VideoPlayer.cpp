/*
 * Turns a JSON list of images into a moving picture on a render texture. Play or Prepare reads and
 * checks the description at once; OnFrame then decodes one image a call, and play time stands
 * still until all are held. From then on OnFrame adds the delta time and blits an image when the
 * index changes. A failure is final, because the error text it leaves turns later Prepare calls
 * away.
 */
#include "engine/ui/VideoPlayer.h"

#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace engine {

void VideoPlayer::OnStarted() {
    if (playOnAwake) Play();
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> target) {
    _target = std::move(target);
    if (RawImage* image = targetImage.Get()) image->SetTexture(_target);
    // A texture set in the middle of a clip gets the current picture at once; otherwise it would
    // wait for the next change of frame.
    if (_prepared && _frame >= 0) ShowFrame(_frame);
}

void VideoPlayer::Fail(std::string error) {
    _error = std::move(error);
    _preparing = false;
    _playWhenPrepared = false;
    _frames.clear();
    Log::Error("VideoPlayer \"" + url + "\": " + _error);
}

void VideoPlayer::Prepare() {
    if (_prepared || _preparing || HasError()) return;
    const auto text = Resources::LoadText(url);
    if (!text) return Fail("the clip description is missing");
    Json clip;
    std::string error;
    if (!TryParseJson(*text, clip, error)) return Fail("the clip description is not JSON: " + error);
    // On JSON that is no object, find gives end(), so the is_object test can wait for the
    // condition below.
    const auto rate = clip.find("frameRate");
    const auto frames = clip.find("frames");
    if (!clip.is_object() || rate == clip.end() || !rate->is_number() || !(rate->get<double>() > 0.0) ||
        frames == clip.end() || !frames->is_array() || frames->empty())
        return Fail("the clip needs a positive frameRate and a non-empty list of frames");
    _framePaths.clear();
    for (const Json& frame : *frames) {
        if (!frame.is_string()) return Fail("every frame must be an image resource name");
        _framePaths.push_back(frame.get<std::string>());
    }
    _frameRate = rate->get<double>();
    _frames.clear();
    _frames.reserve(_framePaths.size());
    _preparing = true;
}

void VideoPlayer::DecodeNextFrame() {
    // The number of images held is also the index of the next one: with two decoded, path 2 is
    // due.
    const std::string& path = _framePaths[_frames.size()];
    const auto bytes = Resources::LoadBytes(path);
    auto frame = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false, false, path);
    if (!bytes || !frame->LoadImage(*bytes)) return Fail("frame " + path + " is missing or not an image");
    if (!_frames.empty() && (frame->Width() != _frames[0]->Width() || frame->Height() != _frames[0]->Height()))
        return Fail("frame " + path + " differs in size from the first frame");
    _frames.push_back(std::move(frame));
    if (_frames.size() < _framePaths.size()) return;
    _preparing = false;
    _prepared = true;
    // Made before the event is raised, so handlers find a texture. No picture is drawn yet, as
    // _frame is still -1.
    if (!_target) SetTargetTexture(std::make_shared<RenderTexture>(_frames[0]->Width(), _frames[0]->Height(), 0));
    // A handler may call Play or Stop; both clear _playWhenPrepared, so the line below does not
    // override it.
    _prepareCompleted.Invoke();
    if (_playWhenPrepared) Play();
}

void VideoPlayer::Play() {
    if (!_prepared) {
        // Set before Prepare, which may fail at once and must be able to clear it.
        _playWhenPrepared = !HasError();
        Prepare();
        return;
    }
    _playWhenPrepared = false;
    if (_playing) return;
    _playing = true;
    ShowFrame(static_cast<int>(std::floor(_time * _frameRate)) % FrameCount());
}

void VideoPlayer::Stop() {
    _playing = false;
    _playWhenPrepared = false;
    // _frame and the texture are left alone, so the last picture stays until Play draws again.
    _time = 0.0;
}

void VideoPlayer::ShowFrame(int frame) {
    // Kept even without a target, so that SetTargetTexture can draw it later.
    _frame = frame;
    if (_target && frame >= 0 && frame < static_cast<int>(_frames.size())) Graphics::Blit(_frames[frame], _target);
}

void VideoPlayer::OnFrame() {
    if (_preparing) {
        DecodeNextFrame();
        return;
    }
    if (!_playing) return;
    _time += Time::DeltaTime();
    int frame = static_cast<int>(std::floor(_time * _frameRate));
    if (frame >= FrameCount()) {
        if (isLooping) {
            // Keeps the time past the end, so loops do not drift: three frames at 10 a second last
            // 0.3 s, and 0.34 becomes 0.04, frame 0. The remainder below catches a product that
            // rounds up to the frame count.
            _time = std::fmod(_time, FrameCount() / _frameRate);
            frame = static_cast<int>(std::floor(_time * _frameRate)) % FrameCount();
        } else {
            frame = FrameCount() - 1;
            _playing = false;
        }
    }
    if (frame != _frame) ShowFrame(frame);
}

}  // namespace engine
