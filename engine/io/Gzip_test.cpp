/*
 * Runs compression and decompression against each other, including joined members, damaged input
 * and the output limit.
 */
#include "engine/io/Gzip.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

TEST(GzipTest, RoundTrips) {
    // The fixed seed keeps the data repeatable; 200000 random bytes do not shrink, so the packed
    // form spans several 64 KiB chunks.
    std::mt19937 rng(7);
    std::string random(200000, '\0');
    for (auto& c : random) c = static_cast<char>(rng());
    for (const std::string& input : {std::string(), std::string("hello"), std::string(300000, 'x'), random}) {
        auto packed = Gzip::Compress(input);
        ASSERT_TRUE(packed);
        // A gzip member has at least a 10-byte header and an 8-byte trailer.
        ASSERT_GE(packed->size(), 18u);
        EXPECT_EQ((*packed)[0], 0x1f);  // gzip magic, not a raw zlib stream
        EXPECT_EQ((*packed)[1], 0x8b);
        EXPECT_EQ(Gzip::DecompressToString(*packed), input);
    }
}

TEST(GzipTest, ConcatenatedMembersDecodeAsOne) {
    auto a = *Gzip::Compress("abc");
    auto b = *Gzip::Compress("def");
    a.insert(a.end(), b.begin(), b.end());
    EXPECT_EQ(Gzip::DecompressToString(a), "abcdef");
}

TEST(GzipTest, BadInputIsReportedNotThrown) {
    auto good = *Gzip::Compress(std::string(5000, 'q'));
    auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    auto corruptCrc = good;
    // The trailer is a 4-byte CRC followed by a 4-byte length, so the sixth byte from the end lies
    // inside the CRC.
    corruptCrc[corruptCrc.size() - 6] ^= 0xff;
    auto trailingJunk = good;
    trailingJunk.push_back('!');
    std::string plain = "not gzip at all";
    const std::vector<std::uint8_t> cases[] = {
            {}, std::vector<std::uint8_t>(plain.begin(), plain.end()), truncated, corruptCrc, trailingJunk,
    };
    for (const auto& input : cases) {
        std::string error;
        EXPECT_EQ(Gzip::Decompress(input, &error), std::nullopt) << input.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(GzipTest, OutputLimitStopsDecompressionBombs) {
    auto packed = *Gzip::Compress(std::string(1 << 20, '\0'));
    std::string error;
    // The first chunk of 65536 zeros already passes 1000.
    EXPECT_EQ(Gzip::Decompress(packed, &error, 1000), std::nullopt);
    EXPECT_NE(error.find("exceeds"), std::string::npos);
    // A limit equal to the output size, 1048576 bytes, still succeeds.
    EXPECT_TRUE(Gzip::Decompress(packed, nullptr, 1 << 20));
}

}  // namespace
}  // namespace engine
