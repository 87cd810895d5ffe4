/*
 * Turns 16 bytes into base64, strips what is not a letter or digit, cuts the text to length and
 * repeats until the result is not in existingIds. The overload without a source passes in
 * engine::Guid bytes, so both forms share one loop, and a caller can script the draws.
 */
#include "core/utils/IdGenerator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/Base64.h"
#include "engine/io/Guid.h"

std::string IdGenerator::Generate(int length, std::span<const std::string> existingIds) {
    return Generate(length, existingIds, [] { return engine::Guid::NewGuid().bytes; });
}

std::string IdGenerator::Generate(int length, std::span<const std::string> existingIds, const ByteSource& source) {
    if (length < 0 || length > kMaxLength)
        throw std::out_of_range("IdGenerator: an id has 0 to 22 characters (asked for " + std::to_string(length) + ")");
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::array<std::uint8_t, 16> bytes = source();
        std::string text = engine::Base64::Encode(bytes);
        // Sixteen bytes encode to 24 characters, the last two being '=' padding, so at most 22 are
        // left here.
        std::erase_if(text, [](char c) { return c == '/' || c == '+' || c == '='; });
        // Removing '/' and '+' can leave fewer characters than asked for; draw again rather than fail.
        if (static_cast<int>(text.size()) < length) continue;
        text.resize(static_cast<std::size_t>(length));
        // For length 0 the text is empty, so it succeeds unless existingIds holds an empty string.
        if (std::find(existingIds.begin(), existingIds.end(), text) == existingIds.end()) return text;
    }
    throw std::runtime_error("IdGenerator: no free id of " + std::to_string(length) + " characters after " +
                             std::to_string(kMaxAttempts) + " draws; use longer ids");
}
