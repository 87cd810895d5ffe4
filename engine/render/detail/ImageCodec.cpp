#include "engine/render/detail/ImageCodec.h"

#include <climits>

// File-local copies of stb: other modules may compile their own without clashing at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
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

bool DecodeImageRgba8(const std::vector<std::uint8_t>& data, int& width, int& height, std::vector<std::uint8_t>& rgba,
                      std::string& error) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "no image data";
        return false;
    }
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &width, &height, &channels, 4);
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
