/*
 * Plays a one-second constant tone through an AudioSource and checks its position, its playing
 * state and the loudness that reaches the output. The fixture installs a NullAudioOutput that
 * keeps the last mix, so a test steps the engine in 0.1 s frames and then reads either the source
 * or the peak of that mix. Because the tone is constant at 0.8, an expected peak is 0.8 times the
 * gains in play, wherever the clip is being read. Settings on the source must come before the step
 * that should show them, since mixing happens inside the frame.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/IAudioOutput.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class AudioSourceTest : public engine::test::EngineFixture {
protected:
    // The output is owned by the audio settings after the move, so the raw pointer for reading
    // mixes is taken first. Clip and output both run at 1000 Hz, which makes a 0.1 s frame about
    // 100 stereo frames long.
    AudioSourceTest() {
        auto out = std::make_unique<NullAudioOutput>(1000);
        output = out.get();
        AudioSettings::SetOutput(std::move(out));
        clip = AudioClip::Create("Tone", 1000, 1, 1000);  // one second of constant 0.8
        std::vector<float> data(1000, 0.8f);
        clip->SetData(data, 0);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    // Covers both channels of the latest frame only; an empty mix gives 0.
    float Peak() const {
        float peak = 0;
        for (float v : output->LastMix()) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    NullAudioOutput* output = nullptr;
    std::shared_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
    source->Play();
    Step(5, kFrame);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-4f);
    Step(5, kFrame);
    EXPECT_FALSE(source->IsPlaying());

    // A loop wraps instead of stopping: 15 frames are 1.5 s, which leaves the one-second clip at
    // 0.5 s.
    source->SetLoop(true);
    source->Play();
    Step(15, kFrame);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, PitchPauseAndGameTimeScale) {
    // Pitch scales the speed of the position: two 0.1 s frames at pitch 2 move it to 0.4 s.
    source->SetPitch(2);
    source->Play();
    Time::SetTimeScale(0.001f);  // game paused: sound keeps going
    Step(2, kFrame);
    EXPECT_NEAR(source->Time(), 0.4f, 1e-3f);
    source->Pause();
    Step(3, kFrame);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.4f, 1e-3f);
    source->UnPause();
    Step(3, kFrame);
    EXPECT_FALSE(source->IsPlaying()) << "0.4 + 3 x 0.2 reaches the end";
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, ScheduledStartAndEndFollowTheAudioClock) {
    Step(1, kFrame);
    double now = AudioSettings::DspTime();
    // After three frames the clock has only just reached the start time, so the position is still
    // 0; the two frames after that bring it to 0.2 s.
    source->PlayScheduled(now + 0.3);
    EXPECT_TRUE(source->IsPlaying());
    Step(3, kFrame);
    EXPECT_NEAR(source->Time(), 0.0f, 1e-4f) << "not started before its time";
    Step(2, kFrame);
    EXPECT_NEAR(source->Time(), 0.2f, 1e-3f);
    // The end lies between frames: 0.2 s later the source still plays, and at 0.3 s it has passed
    // the 0.25 s mark.
    source->SetScheduledEndTime(AudioSettings::DspTime() + 0.25);
    Step(2, kFrame);
    EXPECT_TRUE(source->IsPlaying());
    Step(1, kFrame);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithIt) {
    source->PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    Step(1, kFrame);
    // 0.8 times the one-shot's volume scale of 0.5. With the clip added below, 0.8 + 0.4 gives
    // 1.2, so the mix is not clipped to 1 before it reaches the output.
    EXPECT_NEAR(Peak(), 0.4f, 1e-4f);
    source->Play();
    Step(1, kFrame);
    EXPECT_NEAR(Peak(), 1.2f, 1e-4f) << "clip and one-shot add up";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->GetGameObject()->SetActive(false);
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->IsPlaying()) << "an inactive source plays nothing";
}

TEST_F(AudioSourceTest, MixerDecibelsAndListenerScaleTheMix) {
    AudioMixer mixer;
    auto music = mixer.AddGroup("Music");
    mixer.ExposeVolume("MusicVolume", music);
    source->SetOutputAudioMixerGroup(music);
    source->SetVolume(0.5f);
    source->Play();
    Step(1, kFrame);
    EXPECT_NEAR(Peak(), 0.4f, 1e-4f);
    // -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5, which takes the peak from 0.4 to 0.2. The
    // listener volume then halves it again.
    mixer.SetFloat("MusicVolume", -6.0206f);
    Step(1, kFrame);
    EXPECT_NEAR(Peak(), 0.2f, 1e-4f);
    AudioListener::SetVolume(0.5f);
    Step(1, kFrame);
    EXPECT_NEAR(Peak(), 0.1f, 1e-4f);
    // The exact comparison with 0 requires -80 dB to count as silence; a plain conversion would
    // leave a factor of 0.0001.
    mixer.SetFloat("MusicVolume", -80);
    Step(1, kFrame);
    EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(AudioSourceTest, SpatialSoundsFadeWithDistanceFromTheListener) {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    source->SetSpatialBlend(1);
    source->SetMinDistance(1);
    source->SetMaxDistance(300);
    // Gain is the minimum distance over the distance, with the distance held between minimum and
    // maximum: 0.5 counts as 1, 4 gives 1/4, and 600 counts as 300.
    struct Case {
        float distance;
        float gain;
    } cases[] = {{0.5f, 1.0f}, {1, 1.0f}, {4, 0.25f}, {600, 1.0f / 300}};
    for (const Case& c : cases) {
        source->GetTransform()->SetPosition({c.distance, 0, 0});
        EXPECT_NEAR(source->EffectiveGain(), c.gain, 1e-5f) << c.distance;
    }
    source->SetSpatialBlend(0.5f);
    source->GetTransform()->SetPosition({4, 0, 0});
    // Half flat and half spatial: 0.5 x 1 + 0.5 x 0.25 = 0.625.
    EXPECT_NEAR(source->EffectiveGain(), 0.625f, 1e-5f);
}

}  // namespace
}  // namespace engine
