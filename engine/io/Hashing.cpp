/*
 * Computes SHA-256 through OpenSSL's EVP interface and renders bytes as hex; Sha256Hex chains the
 * two.
 */
#include "engine/io/Hashing.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace engine {

std::array<std::uint8_t, 32> Hashing::Sha256(std::string_view data) {
    std::array<std::uint8_t, 32> digest{};
    // The deleter frees the context on the throwing path as well as on return.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int length = 0;
    // These only fail on allocation failure or a broken OpenSSL install; neither is recoverable here.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 || length != digest.size())
        throw std::runtime_error("SHA-256 failed inside OpenSSL");
    return digest;
}

std::string Hashing::Sha256Hex(std::string_view data) {
    auto digest = Sha256(data);
    return ToHex(digest.data(), digest.size());
}

// Each byte becomes two digits, high nibble first: 0xAB splits into 10 and 11, giving "ab", and a
// 32-byte digest gives 64 characters. A count of zero returns an empty string.
std::string Hashing::ToHex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex(count * 2, '0');
    for (std::size_t i = 0; i < count; ++i) {
        hex[2 * i] = Digits[bytes[i] >> 4];
        hex[2 * i + 1] = Digits[bytes[i] & 0x0F];
    }
    return hex;
}

}  // namespace engine
