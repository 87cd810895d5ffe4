/*
 * Makes random version 4 GUIDs and converts them to and from hex text. Parse fills bytes in the
 * order of the hex pairs and accepts both layouts that ToString writes, 32 digits or 36 characters
 * with dashes.
 */
#include "engine/io/Guid.h"

#include <random>
#include <stdexcept>

#include <openssl/rand.h>

#include "engine/io/Hashing.h"

namespace engine {

Guid Guid::NewGuid() {
    Guid guid;
    if (RAND_bytes(guid.bytes.data(), static_cast<int>(guid.bytes.size())) != 1) {
        // OpenSSL's generator unavailable (not seeded): fall back to the OS source directly.
        std::random_device device;
        for (auto& b : guid.bytes) b = static_cast<std::uint8_t>(device());
    }
    // Only the high half is replaced: 0xAB becomes 0x4B.
    guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so 0xFF turns into 0xBF; with the version this leaves 122 random
    // bits.
    guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return guid;
}

std::string Guid::ToString(std::string_view format) const {
    std::string hex = Hashing::ToHex(bytes.data(), bytes.size());
    // Any other format gives the dashed 8-4-4-4-12 form.
    if (format == "N" || format == "n") return hex;
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    std::string hex;
    if (text.size() == 36) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            bool dashPlace = i == 8 || i == 13 || i == 18 || i == 23;
            // Refuses both a missing dash and a dash in the wrong place, so hex ends up with
            // exactly 32 characters.
            if (dashPlace != (text[i] == '-')) return std::nullopt;
            if (!dashPlace) hex += text[i];
        }
    } else if (text.size() == 32) {
        hex = text;
    } else {
        return std::nullopt;
    }
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Guid guid;
    for (std::size_t i = 0; i < 16; ++i) {
        int hi = nibble(hex[2 * i]);
        int lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The digits 'a' and '5' give 10 and 5, which combine to 0xA5.
        guid.bytes[i] = static_cast<std::uint8_t>((hi << 4) | lo);
    }
    return guid;
}

}  // namespace engine
