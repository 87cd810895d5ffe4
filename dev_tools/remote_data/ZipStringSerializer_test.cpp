/*
 * Checks the stored format as well as the round trip, since other readers depend on gzip in padded
 * base64, and checks that foreign or cut text throws.
 */
#include "dev_tools/remote_data/ZipStringSerializer.h"

#include <gtest/gtest.h>

#include "dev_tools/remote_data/RemoteDataFormatError.h"
#include "engine/io/Base64.h"

namespace DevTools::RemoteData {
namespace {

TEST(ZipStringSerializerTest, RoundTripsTextThroughGzipAndPaddedBase64) {
    ZipStringSerializer zip;
    // Covers an empty text, JSON, multi-byte characters and a long run that would show any line
    // breaks in the base64.
    for (std::string text : {std::string(), std::string("{\"Configs\":[]}"),
                             std::string("Grüße, 世界 \xF0\x9F\x92\x88"), std::string(50000, 'x')}) {
        const std::string stored = zip.Serialize(text);
        EXPECT_FALSE(stored.empty());  // even an empty text is a whole gzip stream
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(stored.size() % 4, 0u);
        auto bytes = engine::Base64::Decode(stored);
        // A gzip stream has at least a 10-byte header and an 8-byte trailer, hence 18.
        ASSERT_TRUE(bytes && bytes->size() >= 18);
        EXPECT_EQ((*bytes)[0], 0x1f);  // gzip magic
        EXPECT_EQ((*bytes)[1], 0x8b);
        EXPECT_EQ(zip.Deserialize(stored), text);
    }
}

TEST(ZipStringSerializerTest, TextThatIsNotWhatSerializeMakesIsAClearError) {
    ZipStringSerializer zip;
    const std::string good = zip.Serialize("some tuning values");
    // The second text is valid base64 without a gzip header. The third loses 8 base64 characters,
    // 4 to 6 bytes, which cuts into the gzip trailer while the base64 itself stays valid.
    const std::string bad[] = {"not base64 !", engine::Base64::Encode(std::string_view("plain text")),
                               good.substr(0, good.size() - 8)};
    for (const auto& text : bad) EXPECT_THROW(zip.Deserialize(text), RemoteDataFormatError) << text;
}

}  // namespace
}  // namespace DevTools::RemoteData
