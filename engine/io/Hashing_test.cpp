/*
 * Compares digests with known SHA-256 test vectors and pins the hex format.
 */
#include "engine/io/Hashing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HashingTest, Sha256KnownVectors) {
    struct Case {
        std::string input;
        const char* hex;
    };
    // At 56 bytes the padding spills into a second 64-byte block, since 56 + 1 + 8 is 65; the
    // million letters cover many blocks.
    const Case cases[] = {
            {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
            {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
            {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
             "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
            {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hashing::Sha256Hex(c.input), c.hex) << c.input.substr(0, 20);
    }
    // Embedded NUL must be hashed, not treated as an end.
    EXPECT_NE(Hashing::Sha256Hex(std::string("a\0b", 3)), Hashing::Sha256Hex("a"));
}

TEST(HashingTest, HexIsLowerCase) {
    // 0x00 and 0x0f show that leading zeros are kept, 0xab and 0xff show the case.
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xab, 0xff};
    EXPECT_EQ(Hashing::ToHex(bytes, 4), "000fabff");
}

}  // namespace
}  // namespace engine
