/*
 * Holds sound as interleaved floats and fills it from silence, caller data or WAV bytes. LoadWav
 * reads a whole file and passes it to FromWav, which first walks the chunks to find the format and
 * the samples, and only then decodes, so the two chunks may come in either order. Lengths and
 * offsets named samples count frames, one value per channel, while spans count single floats.
 * Loading reports failure by throwing; SetData and GetData return false and copy nothing.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {

// Assembles the value byte by byte, so neither alignment nor the host's byte order matters. The
// top byte is made unsigned before the shift, because 0x80 and above would not fit a signed int.
std::uint32_t Le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _data(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples <= 0 || channels <= 0 || frequency <= 0)
        throw std::invalid_argument("AudioClip::Create needs a positive length, channel count and frequency");
    // The length is widened before multiplying, so the product is not computed in int.
    return std::make_shared<AudioClip>(std::move(name), channels, frequency,
                                       std::vector<float>(static_cast<std::size_t>(lengthSamples) * channels, 0.0f));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    // Throws on every call, so the code after a failed check is never reached.
    auto fail = [&](const std::string& why) { throw std::runtime_error("WAV '" + name + "': " + why); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        fail("not a RIFF/WAVE file");
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    std::size_t pos = 12;
    // A chunk needs 8 bytes for its id and size; a shorter tail is ignored. Chunks with other ids
    // are stepped over, and a repeated one replaces what was read before.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::uint32_t size = Le32(chunk + 4);
        std::size_t body = pos + 8;
        if (size > bytes.size() - body) {
            // A truncated data chunk still yields what is there; a truncated header chunk does not.
            if (std::memcmp(chunk, "data", 4) != 0) fail("chunk runs past the end of the file");
            size = static_cast<std::uint32_t>(bytes.size() - body);
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) fail("format chunk too short");
            format = Le16(bytes.data() + body);
            channels = Le16(bytes.data() + body + 2);
            rate = Le32(bytes.data() + body + 4);
            bits = Le16(bytes.data() + body + 14);
            // The actual encoding is in the first two bytes of the sub-format, at offsets 24 and
            // 25, hence the minimum of 26. It replaces format so that the checks below treat both
            // header kinds alike.
            if (format == 0xFFFE && size >= 26) format = Le16(bytes.data() + body + 24);  // extensible: sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = bytes.data() + body;
            sampleBytes = size;
        }
        // Chunks are padded to an even length that size does not include: a 5-byte body moves on
        // by 6.
        pos = body + size + (size & 1u);
    }
    if (channels <= 0 || rate == 0) fail("missing or invalid format chunk");
    if (samples == nullptr) fail("missing data chunk");
    // Must come before the division below, as a width under 8 bits would make the frame size zero.
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt)
        fail("unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)");
    std::size_t width = static_cast<std::size_t>(bits / 8);
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a
    // frame, give 2 frames. An empty data chunk gives a clip of length zero, which Create would
    // refuse.
    std::size_t frames = sampleBytes / (width * channels);
    std::vector<float> data(frames * channels);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::uint8_t* s = samples + i * width;
        float v = 0;
        if (flt) {
            // Copies the bit pattern unchanged, so float samples are not limited to -1..1.
            std::uint32_t raw = Le32(s);
            std::memcpy(&v, &raw, sizeof v);
        } else if (bits == 8) {
            // 8-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 about
            // 0.992.
            v = (static_cast<int>(s[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(Le16(s)) / 32768.0f;
        } else if (bits == 24) {
            // Places the three bytes at the top of a 32-bit word, so that shifting back by 8
            // extends the sign: FF FF FF becomes -1, not 16777215.
            std::int32_t x = static_cast<std::int32_t>((s[0] << 8) | (s[1] << 16) | (std::uint32_t(s[2]) << 24)) >> 8;
            v = x / 8388608.0f;
        } else {
            // Divides in double, which holds every 32-bit integer exactly, so rounding happens
            // only in the cast to float.
            v = static_cast<float>(static_cast<std::int32_t>(Le32(s)) / 2147483648.0);
        }
        data[i] = v;
    }
    return std::make_shared<AudioClip>(std::move(name), channels, static_cast<int>(rate), std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open sound file '" + path + "'");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps what follows the last slash of either kind, and the next line cuts at the last dot:
    // "sounds/door.open.wav" is named "door.open".
    std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return FromWav(name, bytes);
}

// Writes all of data or nothing. Offset 10 in a stereo clip starts at float 20.
bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0) return false;
    std::size_t start = static_cast<std::size_t>(offsetSamples) * _channels;
    // Comparing with the room left avoids a sum that could wrap. An empty span right at the end is
    // accepted.
    if (start > _data.size() || data.size() > _data.size() - start) return false;
    std::copy(data.begin(), data.end(), _data.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

// Fills the whole span or leaves it untouched; a request reaching past the end is refused, not
// shortened.
bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (offsetSamples < 0) return false;
    std::size_t start = static_cast<std::size_t>(offsetSamples) * _channels;
    if (start > _data.size() || data.size() > _data.size() - start) return false;
    std::copy_n(_data.begin() + static_cast<std::ptrdiff_t>(start), data.size(), data.begin());
    return true;
}

// Frames outside the clip read as silence. Channels wrap around, so asking a mono clip for channel
// 1 gives channel 0, and a stereo reader hears it on both sides.
float AudioClip::SampleAt(int frame, int channel) const {
    if (frame < 0 || frame >= Samples() || channel < 0) return 0.0f;
    return _data[static_cast<std::size_t>(frame) * _channels + static_cast<std::size_t>(channel % _channels)];
}

}  // namespace engine
