/*
 * Decodes small RIFF/WAVE images built in memory and checks the samples, the error messages and
 * the range checks of sample access. The Wav helper writes whatever header fields it is given
 * without checking them, so it can make both well-formed images and ones the decoder must refuse.
 * The last test needs no image, as it writes and reads back samples on a silent clip from Create.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// A WAV file image with the given format fields and raw sample bytes.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint8_t> b;
    auto put32 = [&](std::uint32_t v) {
        // The low byte goes first, the order RIFF needs, whatever the host's byte order.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(v & 0xFF);
        b.push_back(v >> 8);
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36.
    put32(static_cast<std::uint32_t>(36 + samples.size()));
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(static_cast<std::uint16_t>(format));
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(static_cast<std::uint16_t>(bits));
    tag("data");
    put32(static_cast<std::uint32_t>(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

TEST(AudioClipTest, DecodesPcmAndFloatWav) {
    // 16-bit stereo: two frames (0.5, -0.5), (1 - 1/32768, -1).
    auto stereo = AudioClip::FromWav("s", Wav(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80}));
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->Frequency(), 22050);
    EXPECT_EQ(stereo->Samples(), 2);
    EXPECT_FLOAT_EQ(stereo->SampleAt(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(stereo->SampleAt(0, 1), -0.5f);
    EXPECT_FLOAT_EQ(stereo->SampleAt(1, 1), -1.0f);
    EXPECT_NEAR(stereo->Length(), 2.0f / 22050, 1e-9f);

    auto bytes8 = AudioClip::FromWav("b", Wav(1, 1, 8000, 8, {128, 255, 0}));
    // 8-bit WAV samples are unsigned around 128, so 128 decodes to 0 and 0 to -1.
    EXPECT_FLOAT_EQ(bytes8->SampleAt(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(bytes8->SampleAt(2, 0), -1.0f);

    float quarter = 0.25f;
    std::vector<std::uint8_t> raw(4);
    std::memcpy(raw.data(), &quarter, 4);
    EXPECT_FLOAT_EQ(AudioClip::FromWav("f", Wav(3, 1, 48000, 32, raw))->SampleAt(0, 0), 0.25f);

    auto b24 = AudioClip::FromWav("c", Wav(1, 1, 48000, 24, {0x00, 0x00, 0xC0}));
    // The bytes form 0xC00000, which is -4194304 with its sign extended; over 8388608 that is
    // -0.5.
    EXPECT_FLOAT_EQ(b24->SampleAt(0, 0), -0.5f);
}

TEST(AudioClipTest, BadFilesFailWithAClearMessage) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
            {"empty", {}, "not a RIFF/WAVE"},
            {"not riff", std::vector<std::uint8_t>(64, 'x'), "not a RIFF/WAVE"},
            {"adpcm", Wav(2, 1, 8000, 4, {1, 2}), "unsupported encoding"},
            {"no channels", Wav(1, 0, 8000, 16, {1, 2}), "format chunk"},
    };
    for (const Case& c : cases) {
        try {
            AudioClip::FromWav(c.name, c.bytes);
            // Reached only when nothing was thrown, so a wrongly accepted image fails under its
            // case name.
            ADD_FAILURE() << c.name << " decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // A data chunk cut short keeps the whole frames that are there.
    auto full = Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x40, 0x00, 0x40});
    // Three samples take 6 bytes; losing 3 leaves one whole frame and a stray byte, while the
    // chunk header still claims 6.
    full.resize(full.size() - 3);
    EXPECT_EQ(AudioClip::FromWav("cut", full)->Samples(), 1);
    EXPECT_THROW(AudioClip::LoadWav("/nonexistent/sound.wav"), std::runtime_error);
}

TEST(AudioClipTest, SetAndGetDataStayInRange) {
    auto clip = AudioClip::Create("c", 4, 2, 100);
    std::vector<float> two = {0.1f, 0.2f, 0.3f, 0.4f};
    // Four floats are two stereo frames, so from frame 2 they exactly fill the 4-frame clip.
    EXPECT_TRUE(clip->SetData(two, 2));
    EXPECT_FALSE(clip->SetData(two, 3)) << "would run past the end";
    EXPECT_FALSE(clip->SetData(two, -1));
    std::vector<float> out(4);
    EXPECT_TRUE(clip->GetData(out, 2));
    EXPECT_EQ(out, two);
    EXPECT_THROW(AudioClip::Create("bad", 0, 1, 100), std::invalid_argument);
}

}  // namespace
}  // namespace engine
