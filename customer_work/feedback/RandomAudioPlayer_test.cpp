/*
 * Exercises the random player on real audio sources: the cool-down under a slowed clock, the pitch
 * and volume ranges, the choice between asset and own clips, and missing clips or sources. The
 * last case covers AmbientMusic's choice of the next clip. Random picks are checked by range or by
 * inequality, not by exact value.
 */
#include "customer_work/feedback/RandomAudioPlayer.h"

#include <gtest/gtest.h>

#include "customer_work/feedback/AmbientMusic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

class RandomAudioPlayerTest : public engine::test::EngineFixture {
protected:
    static std::shared_ptr<engine::AudioClip> Clip(const char* name) {
        return engine::AudioClip::Create(name, 4410, 1, 44100);
    }
    RandomAudioPlayer* MakePlayer(float sourceVolume = 1.0f) {
        auto* o = engine::GameObject::Create("Player");
        auto* source = o->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        // The volume must be set before the player is added, because the player stores it as its
        // base on creation.
        source->SetVolume(sourceVolume);
        auto* player = o->AddComponent<RandomAudioPlayer>();
        player->sounds = {Clip("a"), Clip("b")};
        return player;
    }
};

TEST_F(RandomAudioPlayerTest, CooldownCountsUnscaledTimeAndLetsOnePlayThrough) {
    RandomAudioPlayer* player = MakePlayer();
    player->timeThreshold = 0.5f;
    engine::Time::SetTimeScale(0.001f);  // paused: the cool-down still runs
    player->Play();
    EXPECT_TRUE(player->Source()->IsPlaying());
    // Stopped by hand, so that IsPlaying can only turn true again through a new play.
    player->Source()->Stop();
    Step(9, 1.0f / 30.0f);  // 0.3 s
    player->Play();
    EXPECT_FALSE(player->Source()->IsPlaying());
    EXPECT_TRUE(player->IsOnCooldown());
    // 9 + 7 frames make 16/30, about 0.53 s since the first play. Had the refused play at 0.3 s
    // restarted the cool-down, only 0.23 s would have passed and it would still be running.
    Step(7, 1.0f / 30.0f);  // past 0.5 s
    EXPECT_FALSE(player->IsOnCooldown());
    player->Play();
    EXPECT_TRUE(player->Source()->IsPlaying());
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RandomAudioPlayerTest, PitchAndVolumeFollowTheConfiguration) {
    engine::Random::InitState(7);
    RandomAudioPlayer* player = MakePlayer(0.5f);
    // Neither bound allows a pitch of 1, so reading exactly 1 below shows that the bounds are
    // ignored while the flag is off.
    player->pitchConfig = {false, 2.0f, 3.0f};
    player->SetVolumeMultiplier(0.8f, 1.2f);
    // The base of 0.5 times 0.8 to 1.2 gives 0.4 to 0.6. Repeating the play shows that the factors
    // do not pile up; the default timeThreshold of -1 lets the plays follow each other at once.
    for (int i = 0; i < 20; ++i) {
        player->Play();
        EXPECT_EQ(player->Source()->Pitch(), 1.0f);
        EXPECT_GE(player->Source()->Volume(), 0.4f - 1e-6f);
        EXPECT_LE(player->Source()->Volume(), 0.6f + 1e-6f);
    }
    player->pitchConfig.randomizePitch = true;
    player->Play();
    EXPECT_GE(player->Source()->Pitch(), 2.0f);
    EXPECT_LE(player->Source()->Pitch(), 3.0f);
}

TEST_F(RandomAudioPlayerTest, AssetReplacesOwnClipsAndMissingPartsPlayNothing) {
    RandomAudioPlayer* player = MakePlayer();
    auto asset = std::make_shared<RandomSoundsConfig>();
    auto only = Clip("asset");
    asset->sounds = {only};
    player->randomSoundsConfig = asset;
    player->Play();
    EXPECT_EQ(player->Source()->Clip(), only);

    // An empty asset still takes precedence: the player does not fall back to its own two clips.
    asset->sounds.clear();  // no clips: nothing changes
    player->Source()->Stop();
    player->Play();
    EXPECT_FALSE(player->Source()->IsPlaying());

    auto* bare = engine::GameObject::Create("NoSource")->AddComponent<RandomAudioPlayer>();
    bare->sounds = {only};
    bare->Play();  // no source: nothing, no crash
    EXPECT_EQ(bare->Source(), nullptr);
}

TEST_F(RandomAudioPlayerTest, AmbientMusicNeverRepeatsWhenItHasAChoice) {
    auto* o = engine::GameObject::Create("Music");
    o->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    auto* music = o->AddComponent<AmbientMusic>();
    auto a = Clip("a"), b = Clip("b");
    music->backgroundMusicClips = {a};
    for (int i = 0; i < 3; ++i) {
        music->AssignNewClip();
        EXPECT_EQ(music->AudioSource()->Clip(), a);
        EXPECT_TRUE(music->AudioSource()->IsPlaying());
    }
    engine::Random::InitState(3);
    music->backgroundMusicClips = {a, b};
    // One call ahead of the loop, so that each comparison below starts from a clip chosen out of
    // the two-clip list.
    music->AssignNewClip();
    for (int i = 0; i < 10; ++i) {
        auto before = music->AudioSource()->Clip();
        music->AssignNewClip();
        EXPECT_NE(music->AudioSource()->Clip(), before);
    }
    music->backgroundMusicClips.clear();
    music->AssignNewClip();  // asks for playback with no clip
    EXPECT_EQ(music->AudioSource()->Clip(), nullptr);
}

}  // namespace
}  // namespace Game
