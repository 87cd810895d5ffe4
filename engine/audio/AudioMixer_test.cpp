/*
 * Checks the decibel conversions and how exposed parameters reach the volumes of a small group
 * tree. The tree test moves the faders step by step and later expectations build on earlier
 * settings, so its steps cannot be reordered freely.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(AudioMixerTest, DecibelsMapToLinearGainAndBack) {
    struct Case {
        float db;
        float gain;
    } cases[] = {
            {0.0f, 1.0f},    {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {-40.0f, 0.01f},
            {6.0206f, 2.0f}, {-80.0f, 0.0f},   {-200.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.db), c.gain, 1e-4f) << c.db;
        // Silence cannot be converted back: -80 and -200 dB both give 0, and 0 gives -80, so only
        // the audible rows are checked in reverse.
        if (c.gain > 0) {
            EXPECT_NEAR(AudioMixer::LinearToDecibels(c.gain), c.db, 1e-3f) << c.db;
        }
    }
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0.0f), -80.0f);
    // 1e-9 works out to -180 dB, which the floor raises to -80.
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1e-9f), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(std::nanf("")), 0.0f);
}

TEST(AudioMixerTest, ExposedParametersDriveGroupVolumesDownTheTree) {
    AudioMixer mixer("Main");
    auto sfx = mixer.AddGroup("Sfx");
    auto steps = mixer.AddGroup("Footsteps", sfx);
    mixer.ExposeVolume("SfxVolume", sfx);
    mixer.ExposeVolume("MasterVolume", mixer.Master());

    float value = 123;
    EXPECT_FALSE(mixer.SetFloat("Unknown", -10));
    EXPECT_FALSE(mixer.GetFloat("Unknown", value));
    EXPECT_EQ(value, 123) << "untouched on a miss";

    EXPECT_TRUE(mixer.SetFloat("SfxVolume", -20));
    EXPECT_TRUE(mixer.GetFloat("SfxVolume", value));
    EXPECT_FLOAT_EQ(value, -20);
    EXPECT_NEAR(steps->EffectiveGain(), 0.1f, 1e-5f) << "a child hears its parent's fader";
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    // Footsteps itself stays at 0 dB, so the product is 1 * 0.1 * 0.5.
    EXPECT_NEAR(steps->EffectiveGain(), 0.05f, 1e-5f);

    EXPECT_TRUE(mixer.SetFloat("SfxVolume", -138.6f));  // a "sounds off" level far below silence is kept
    EXPECT_TRUE(mixer.GetFloat("SfxVolume", value));
    EXPECT_FLOAT_EQ(value, -138.6f);
    EXPECT_EQ(steps->EffectiveGain(), 0.0f);
    EXPECT_TRUE(mixer.SetFloat("SfxVolume", 40));  // the boost stops at a fader's top
    EXPECT_TRUE(mixer.GetFloat("SfxVolume", value));
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_TRUE(mixer.ClearFloat("SfxVolume"));
    // Sfx is back at 0 dB, but the master still holds -6.0206 dB, hence one half.
    EXPECT_NEAR(sfx->EffectiveGain(), 0.5f, 1e-5f);

    // Matching is by substring of the whole path, so "Sfx" also finds Master/Sfx/Footsteps.
    ASSERT_EQ(mixer.FindMatchingGroups("Sfx").size(), 2u);
    EXPECT_EQ(mixer.FindMatchingGroups("Master/Sfx/Footsteps").front(), steps);
}

}  // namespace
}  // namespace engine
