/*
 * Mixes the playing sources into one stereo buffer per frame, hands it to the output and then
 * moves the audio clock and the sources forward. A frame callback drives this with unscaled time,
 * so game time scale does not affect sound. Mixing reads each source's position, and only the
 * later advance changes it. The static functions of AudioSettings and AudioListener below read and
 * write the state of the same service.
 */
#include "engine/core/ScratchVector.h"
#include "engine/audio/detail/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine::detail {

AudioSystem::AudioSystem() : _engine(Engine::Current()) {
    if (_engine != nullptr)
        _callback = _engine->AddFrameCallback(FramePhase::AfterUpdate, [this] { Advance(Time::UnscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
    // The callback captures this, so it must go before the service does; it is removed only while
    // the engine it was added to is still the current one.
    if (_engine != nullptr && Engine::Current() == _engine) _engine->RemoveFrameCallback(_callback);
}

AudioSystem& AudioSystem::Get() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) throw std::runtime_error("audio needs a running engine: create an engine::Engine first");
    return engine->Service<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->FindService<AudioSystem>() : nullptr;
}

void AudioSystem::AddSource(AudioSource& s) {
    // A source is listed once however often it is added; a second entry would mix and advance it
    // twice.
    if (std::find(_sources.begin(), _sources.end(), &s) == _sources.end()) _sources.push_back(&s);
}

void AudioSystem::RemoveSource(AudioSource& s) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), &s), _sources.end());
}

void AudioSystem::Advance(double dt) {
    // While paused, the clock and the positions stand still and nothing is submitted.
    if (paused || dt <= 0) return;
    // Mixing comes before the clock moves, so the buffer starts at the positions the sources had
    // when the frame began.
    Mix(dt);
    dspTime += dt;
    ScratchVector<AudioSource*> sources;  // a source's advance may add or remove sources
    sources->assign(_sources.begin(), _sources.end());
    for (AudioSource* s : *sources) s->Advance(dt, dspTime);
}

void AudioSystem::Mix(double dt) {
    if (!output) return;
    int rate = std::max(1, output->SampleRate());
    // The fraction of a sample frame left over is carried on, so rounding does not build up: at
    // 1000 Hz, frames of 0.0165 s give 16 samples with 0.5 carried, then 17.
    double exact = dt * rate + _frameCarry;
    auto frames = static_cast<std::size_t>(exact);
    _frameCarry = exact - static_cast<double>(frames);
    _buffer.assign(frames * 2, 0.0f);
    // The listener is looked up once a mix (a walk of the scene), and only when something plays.
    const AudioListener* listener = nullptr;
    bool listenerFound = false;
    for (AudioSource* s : _sources) {
        if (!s->IsActiveAndEnabled() || s->_paused) continue;
        if (!s->_playing && s->_oneShots.empty()) continue;  // silent: no gain to work out
        if (!listenerFound) {
            listener = AudioListener::Current();
            listenerFound = true;
        }
        float gain = s->EffectiveGain(listener);
        if (gain <= 0) continue;
        float pan = std::clamp(s->_panStereo, -1.0f, 1.0f);
        // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1.0 of the gain, and
        // the centre keeps both at full gain.
        float left = gain * std::min(1.0f, 1.0f - pan), right = gain * std::min(1.0f, 1.0f + pan);
        auto mixVoice = [&](const AudioClip& clip, double start, bool loop, float scale) {
            double length = clip.Length();
            if (length <= 0) return;
            for (std::size_t f = 0; f < frames; ++f) {
                // Positions are in seconds, so a clip whose rate differs from the output's still
                // plays at its own speed; the sample at or before t is used, without
                // interpolation.
                double t = start + static_cast<double>(f) / rate * s->_pitch;
                if (loop) t = std::fmod(t, length);
                // A voice that ends inside the buffer just stops adding; what other voices wrote
                // there stays.
                if (t < 0 || t >= length) break;
                int frame = static_cast<int>(t * clip.Frequency());
                float l = clip.SampleAt(frame, 0), r = clip.Channels() > 1 ? clip.SampleAt(frame, 1) : l;
                _buffer[2 * f] += l * left * scale;
                _buffer[2 * f + 1] += r * right * scale;
            }
        };
        // A scheduled start is compared with the clock at the start of the frame, so the clip
        // begins on a frame boundary. One-shots do not wait for it.
        bool mainStarted = !s->_scheduledStart || *s->_scheduledStart <= dspTime;
        if (s->_playing && mainStarted && s->_clip) mixVoice(*s->_clip, s->_position, s->_loop, 1.0f);
        for (const auto& v : s->_oneShots)
            if (v.clip) mixVoice(*v.clip, v.position, false, v.volumeScale);
    }
    output->Submit(_buffer);
}

}  // namespace engine::detail

namespace engine {

double AudioSettings::DspTime() { return detail::AudioSystem::Get().dspTime; }
int AudioSettings::OutputSampleRate() { return Output().SampleRate(); }
void AudioSettings::SetOutput(std::unique_ptr<IAudioOutput> output) {
    // A null output is replaced by a silent one, so Output() has an object to return.
    detail::AudioSystem::Get().output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}
IAudioOutput& AudioSettings::Output() { return *detail::AudioSystem::Get().output; }

float AudioListener::Volume() { return detail::AudioSystem::Get().listenerVolume; }
void AudioListener::SetVolume(float volume) {
    detail::AudioSystem::Get().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioListener::Pause() { return detail::AudioSystem::Get().paused; }
void AudioListener::SetPause(bool paused) { detail::AudioSystem::Get().paused = paused; }
AudioListener* AudioListener::Current() {
    // With several listeners, the first active and enabled one in the search result is used.
    for (AudioListener* l : Object::FindObjectsOfType<AudioListener>())
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
