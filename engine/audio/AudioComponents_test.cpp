/*
 * Loads JSON scenes from a temporary content folder and checks the audio components that come out
 * of them, along with what is logged when a clip or a field is wrong. The fixture registers the
 * components once, then gives each test a null output and its own resource root. LoadScene writes
 * the build list and the scene and loads it at once, so a test must write its sound files first.
 */
#include "engine/audio/AudioComponents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/IAudioOutput.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace engine {
namespace {

// A mono 16-bit PCM WAV image of the given samples.
std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples, std::uint32_t rate) {
    std::vector<std::uint8_t> out;
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Each sample takes two bytes, so 500 samples give 1000 data bytes and a RIFF size of 1036.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    // The cast to unsigned keeps the two's complement bits, so negative samples are stored
    // correctly.
    for (auto s : samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

class AudioComponentsTest : public engine::test::EngineFixture {
protected:
    // Runs once before the first test of the suite, so the component names are known to every
    // LoadScene.
    static void SetUpTestSuite() { RegisterAudioComponents(); }
    AudioComponentsTest() {
        AudioSettings::SetOutput(std::make_unique<NullAudioOutput>(1000));
        Resources::SetRoot(_dir.Path());
    }
    // The installed loader and the resource root are global, so they are reset here to keep later
    // tests from using this folder. This body runs before the _dir member is destroyed.
    ~AudioComponentsTest() override {
        ContentLoader::Uninstall();
        Resources::SetRoot(std::filesystem::path());
    }
    void Write(std::string_view name, std::string_view text) { _dir.Write(name, text); }
    void LoadScene(std::string_view objects) {
        Write("Scenes/BuildSettings.json", R"({"scenes": ["Main"]})");
        Write("Scenes/Main.json", std::string(R"({"name": "Main", "objects": )") + std::string(objects) + "}");
        ContentLoader::Install();
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(SceneManager::LoadScene("Main"));
    }

    engine::test::TempDir _dir{"salon-audioreg"};
};

TEST_F(AudioComponentsTest, SourceFromContentHasItsFieldsAndClip) {
    Files::CreateDirectories(_dir / "Audio");
    // 500 frames at 1000 Hz last half a second.
    ASSERT_TRUE(Files::WriteAllBytesAtomic(_dir / "Audio/Bell.wav", Wav(std::vector<std::int16_t>(500, 16384), 1000)));
    LoadScene(R"([
      {"name": "Ears", "components": [{"type": "AudioListener"}]},
      {"name": "Bell", "components": [{"type": "AudioSource", "fields": {
         "clip": "Audio/Bell", "volume": 0.25, "loop": true, "pitch": 5, "playOnAwake": true,
         "spatialBlend": 1, "minDistance": 2, "maxDistance": 20, "rolloffMode": "Linear"}}]}
    ])");
    auto* source = GameObject::Find("Bell")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Pitch(), 3.0f) << "the setter's range applies to loaded values";
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source->MinDistance(), 2.0f);
    EXPECT_FLOAT_EQ(source->MaxDistance(), 20.0f);
    EXPECT_EQ(source->RolloffMode(), AudioRolloffMode::Linear);
    ASSERT_NE(source->Clip(), nullptr);
    // The loader names the clip after the resource, so neither the root folder nor the extension
    // appears.
    EXPECT_EQ(source->Clip()->Name(), "Audio/Bell");
    EXPECT_EQ(source->Clip()->Samples(), 500);
    EXPECT_TRUE(source->IsPlaying()) << "play on awake sees the clip the load set";
    EXPECT_EQ(AudioListener::Current(), GameObject::Find("Ears")->GetComponent<AudioListener>());

    // At the clamped pitch of 3 these steps cover 9 seconds of a 0.5 second clip, so the end is
    // passed many times and only looping keeps it playing.
    Step(30, 0.1f);  // three seconds of a half-second clip
    EXPECT_TRUE(source->IsPlaying()) << "a looping clip keeps playing";
}

TEST_F(AudioComponentsTest, MissingClipAndUnknownFieldWarn) {
    // The file exists but has no RIFF header, so decoding throws; the clip loader catches that,
    // logs an error and returns null. The absent file is reported as a warning instead.
    Write("Audio/Broken.wav", "not a wave file");
    LoadScene(R"([{"name": "Bell", "components": [
      {"type": "AudioSource", "fields": {"clip": "Audio/Missing", "volumme": 0.5}},
      {"type": "AudioSource", "fields": {"clip": "Audio/Broken"}}]}])");
    auto sources = GameObject::Find("Bell")->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // The misspelled key leaves the volume at its default of 1. Play on awake is on by default,
    // yet nothing starts because enabling a source without a clip skips Play.
    for (auto* source : sources) {
        EXPECT_EQ(source->Clip(), nullptr);
        EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
        EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "unknown key \"volumme\""));
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "missing asset \"Audio/Missing\""));
    EXPECT_TRUE(Logs().Contains(LogType::Error, "Audio/Broken"));
}

}  // namespace
}  // namespace engine
