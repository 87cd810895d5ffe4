// The texture loader on hostile image files: the first byte picks the format the file's extension would name,
// the rest is the file. The pixel limit is lowered so a header claiming a big image is refused quickly, as a big
// real one would be at the default limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Texture2D::SetMaxImagePixels(1024 * 1024);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const engine::ImageFileFormat formats[] = {engine::ImageFileFormat::Png, engine::ImageFileFormat::Jpeg,
                                               engine::ImageFileFormat::Any};
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    engine::Texture2D texture(1, 1);
    std::string error;
    if (texture.LoadImage(bytes, formats[data[0] % 3], error)) {
        if (texture.Width() < 1 || texture.Height() < 1 ||
            static_cast<std::size_t>(texture.Width()) * texture.Height() > engine::Texture2D::MaxImagePixels())
            __builtin_trap();
    }
    return 0;
}
