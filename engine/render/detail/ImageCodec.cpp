#include "engine/render/detail/ImageCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>

// File-local copies of stb: other modules may compile their own without clashing at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
// Only the formats content uses: every other decoder is attack surface a file could reach with a crafted header.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <zlib.h>
#include <algorithm>
#include <cstdlib>
namespace {
// stb's own deflate has no matching and repeats; zlib's makes PNGs several times smaller. Returns memory
// stb frees with free(), or null on failure.
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int quality) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out) return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(length), std::clamp(quality, 0, 9)) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS ZlibCompress
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::detail {

namespace {

constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t JpegSignature[] = {0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool StartsWith(const std::vector<std::uint8_t>& data, const std::uint8_t (&signature)[N]) {
    return data.size() >= N && std::equal(signature, signature + N, data.begin());
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

/// Checks the chunks of a PNG before the decoder sees them; false with a reason when it must not. The decoder
/// sizes its buffer for an image-data ("IDAT") chunk from the chunk's length before reading it, so a few bytes
/// claiming a chunk of gigabytes would make it allocate them: such a chunk, longer than the rest of the file, is
/// refused. Empty image-data chunks are dropped into cleaned (left empty when there are none): an empty first one
/// makes the decoder copy zero bytes into a buffer it has not allocated yet (a null pointer, undefined
/// behaviour), and they carry no data, so dropping them keeps the image.
bool CheckPngChunks(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& cleaned, std::string& error) {
    std::size_t copiedUpTo = 0;
    std::size_t at = sizeof PngSignature;
    while (at + 8 <= data.size()) {  // a chunk is its length, its type, its data and a checksum
        const std::uint32_t length = BigEndian32(&data[at]);
        const bool imageData = std::memcmp(&data[at + 4], "IDAT", 4) == 0;
        if (imageData && length > data.size() - at - 8) {
            error = "corrupt PNG: an image-data chunk of " + std::to_string(length) + " bytes in a file of " +
                    std::to_string(data.size());
            return false;
        }
        if (length == 0 && imageData) {  // dropped with its checksum, even when the file ends before it
            cleaned.insert(cleaned.end(), data.begin() + static_cast<std::ptrdiff_t>(copiedUpTo),
                           data.begin() + static_cast<std::ptrdiff_t>(at));
            copiedUpTo = std::min(at + 12, data.size());
        }
        if (length > data.size() - at - 8) break;  // cut short: the decoder reports it
        at += 12 + length;
    }
    if (copiedUpTo != 0) {
        cleaned.insert(cleaned.end(), data.begin() + static_cast<std::ptrdiff_t>(copiedUpTo), data.end());
    }
    return true;
}

/// False, with a reason, when a JPEG defines a Huffman table of more than 256 codes: the decoder's tables hold
/// 256 and it writes past their end without checking. Walks the segments by their lengths, so bytes inside other
/// segments are never taken for a marker.
bool JpegHuffmanTablesFit(const std::vector<std::uint8_t>& data, std::string& error) {
    std::size_t at = 2;
    while (at + 1 < data.size()) {
        if (data[at] != 0xFF) {  // entropy-coded data after a scan header: look for the next marker
            ++at;
            continue;
        }
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // stuffed byte or a marker without a length
            continue;
        }
        if (marker == 0xD9 || at + 4 > data.size()) break;  // end of image
        const std::size_t length = (std::size_t{data[at + 2]} << 8) | data[at + 3];
        if (length < 2) break;  // the decoder refuses it
        const std::size_t end = at + 2 + length;
        if (marker == 0xC4) {
            // As the decoder reads it: tables follow one another while the segment's length lasts, each read
            // whole even where it runs past the segment (and past the file, as zeros).
            long left = static_cast<long>(length) - 2;
            for (std::size_t table = at + 4; left > 0;) {
                std::size_t codes = 0;
                for (std::size_t i = 1; i <= 16; ++i)
                    if (table + i < data.size()) codes += data[table + i];
                if (codes > 256) {
                    error = "corrupt JPEG: a Huffman table of " + std::to_string(codes) + " codes (at most 256)";
                    return false;
                }
                table += 17 + codes;
                left -= static_cast<long>(17 + codes);
            }
            if (left != 0) break;  // the decoder stops at such a segment
        }
        at = end;
    }
    return true;
}

}  // namespace

bool DecodeImageRgba8(const std::vector<std::uint8_t>& data, ImageFileFormat format, std::size_t maxPixels, int& width,
                      int& height, std::vector<std::uint8_t>& rgba, std::string& error) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "no image data";
        return false;
    }
    const bool png = StartsWith(data, PngSignature);
    const bool jpeg = StartsWith(data, JpegSignature);
    if ((format == ImageFileFormat::Png && !png) || (format == ImageFileFormat::Jpeg && !jpeg) ||
        (format == ImageFileFormat::Any && !png && !jpeg)) {
        error = format == ImageFileFormat::Png    ? "not a PNG file"
                : format == ImageFileFormat::Jpeg ? "not a JPEG file"
                                                  : "neither a PNG nor a JPEG file";
        return false;
    }
    if (jpeg && !JpegHuffmanTablesFit(data, error)) return false;
    std::vector<std::uint8_t> cleaned;
    if (png && !CheckPngChunks(data, cleaned, error)) return false;
    const std::vector<std::uint8_t>& bytes = cleaned.empty() ? data : cleaned;

    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image header";
        return false;
    }
    if (width <= 0 || height <= 0 ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > maxPixels) {
        error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " is over the limit of " +
                std::to_string(maxPixels) + " pixels";
        return false;
    }
    stbi_uc* pixels =
            stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

std::vector<std::uint8_t> EncodePngRgba8(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
            [](void* context, void* bytes, int size) {
                auto* o = static_cast<std::vector<std::uint8_t>*>(context);
                o->insert(o->end(), static_cast<std::uint8_t*>(bytes), static_cast<std::uint8_t*>(bytes) + size);
            },
            &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

}  // namespace engine::detail
