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

/// The PNG without empty "IDAT" chunks, or nothing when it has none. An empty first image-data chunk makes the
/// decoder copy zero bytes into a buffer it has not allocated yet (a null pointer, undefined behaviour); such a
/// chunk carries no data, so dropping it keeps the image.
std::vector<std::uint8_t> WithoutEmptyImageChunks(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    std::size_t copiedUpTo = 0;
    std::size_t at = sizeof PngSignature;
    while (at + 12 <= data.size()) {
        const std::uint32_t length = BigEndian32(&data[at]);
        if (length > data.size() - at - 12) break;  // truncated: the decoder reports it
        if (length == 0 && std::memcmp(&data[at + 4], "IDAT", 4) == 0) {
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(copiedUpTo),
                       data.begin() + static_cast<std::ptrdiff_t>(at));
            copiedUpTo = at + 12;
        }
        at += 12 + length;
    }
    if (copiedUpTo != 0) out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(copiedUpTo), data.end());
    return out;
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
    std::vector<std::uint8_t> cleaned;
    if (png) cleaned = WithoutEmptyImageChunks(data);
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
