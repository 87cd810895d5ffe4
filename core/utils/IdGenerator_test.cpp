#include "core/utils/IdGenerator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

TEST(IdGenerator, AvoidsExistingIdsAndBoundsItsWork) {
    const std::vector<std::string> none;
    const std::string id = IdGenerator::Generate(8, none);
    ASSERT_EQ(id.size(), 8u);
    for (char c : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;
    EXPECT_EQ(IdGenerator::Generate(22, none).size(), 22u);
    EXPECT_THROW(IdGenerator::Generate(23, none), std::out_of_range);
    EXPECT_THROW(IdGenerator::Generate(-1, none), std::out_of_range);

    // A scripted source: the first draw repeats an existing id, the second does not.
    int draws = 0;
    const IdGenerator::ByteSource scripted = [&] {
        std::array<std::uint8_t, 16> bytes{};
        bytes.fill(static_cast<std::uint8_t>(draws++ == 0 ? 0 : 0x10));
        return bytes;
    };
    const std::vector<std::string> existing{"AAAAAAAA"};
    const std::string fresh = IdGenerator::Generate(8, existing, scripted);
    EXPECT_EQ(draws, 2);
    EXPECT_NE(fresh, "AAAAAAAA");

    // Every draw taken: an error, not an endless loop.
    const IdGenerator::ByteSource stuck = [] { return std::array<std::uint8_t, 16>{}; };
    EXPECT_THROW(IdGenerator::Generate(8, existing, stuck), std::runtime_error);
    const std::vector<std::string> empty{""};
    EXPECT_THROW(IdGenerator::Generate(0, empty), std::runtime_error);

    // Bytes whose base64 is mostly '/' and '+' leave too few characters: drawn again, never cut short.
    draws = 0;
    const IdGenerator::ByteSource slashes = [&] {
        std::array<std::uint8_t, 16> bytes{};
        bytes.fill(draws++ == 0 ? 0xFF : 0x41);
        return bytes;
    };
    EXPECT_EQ(IdGenerator::Generate(20, none, slashes).size(), 20u);
    EXPECT_EQ(draws, 2);
}

}  // namespace
