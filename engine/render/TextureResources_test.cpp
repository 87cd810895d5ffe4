#include "engine/render/TextureResources.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "testing/TempDir.h"

namespace {

TEST(TextureResources, LoadsPngByNameSharedAndReportsBadFiles) {
    engine::test::TempDir dir("salon-textures");
    engine::Resources::SetRoot(dir.Path());
    engine::CapturingLogSink log;

    engine::Texture2D source(2, 1);
    source.SetPixel(0, 0, engine::Color(1, 0, 0, 1));
    source.SetPixel(1, 0, engine::Color(0, 0, 1, 1));
    engine::Files::CreateDirectories(dir / "Textures");
    ASSERT_TRUE(engine::Files::WriteAllBytesAtomic(dir / "Textures/Logo.png", source.EncodeToPNG()));
    ASSERT_TRUE(engine::Files::WriteAllText(dir / "Textures/Broken.png", "not a png"));

    auto logo = engine::Resources::Load<engine::Texture2D>("Textures/Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Name(), "Textures/Logo");
    EXPECT_EQ(logo->GetPixels32(), source.GetPixels32());
    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Textures/Logo"), logo);

    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Textures/Broken"), nullptr);
    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Textures/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Resource \"Textures/Missing\" not found"));
    engine::Resources::SetRoot({});
}

TEST(TextureResources, HostileImageFilesAreErrorsNamingTheFileAndNeverDecodedBeyondTheirFormat) {
    engine::test::TempDir dir("salon-textures");
    engine::Resources::SetRoot(dir.Path());
    engine::Files::CreateDirectories(dir / "Textures");
    engine::Texture2D source(2, 1);
    source.SetPixel(1, 0, engine::Color(0, 1, 0, 1));
    const auto png = source.EncodeToPNG();

    // An 18-byte image header of another format that claims 32768 x 16383 pixels.
    std::vector<std::uint8_t> foreign = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80, 0xFF, 0x3F, 32, 0};
    // A PNG whose header claims 9000 x 9000 pixels: refused from the header, before any decoding.
    auto huge = png;
    for (int i : {16, 20}) {
        huge[i] = 0x00, huge[i + 1] = 0x00, huge[i + 2] = 0x23, huge[i + 3] = 0x28;
    }
    // A valid PNG with an empty image-data chunk first; the chunk carries nothing, so the image still loads.
    auto emptyChunk = png;
    const std::vector<std::uint8_t> chunk = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    emptyChunk.insert(emptyChunk.begin() + 33, chunk.begin(), chunk.end());

    // Only a header and an empty image-data chunk that the file ends in before its checksum.
    std::vector<std::uint8_t> emptyChunkAtTheEnd(png.begin(), png.begin() + 33);
    emptyChunkAtTheEnd.insert(emptyChunkAtTheEnd.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x60, 0x82});
    // A PNG whose image-data chunk claims 1 GiB in a file of a hundred bytes: the decoder would allocate it.
    auto hugeChunk = png;
    hugeChunk[33] = 0x40, hugeChunk[34] = 0x00, hugeChunk[35] = 0x00, hugeChunk[36] = 0x00;
    ASSERT_EQ(std::string(hugeChunk.begin() + 37, hugeChunk.begin() + 41), "IDAT");
    // A JPEG whose Huffman table claims 512 codes: the decoder would write past its 256-entry tables.
    std::vector<std::uint8_t> hugeTable = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
    hugeTable.insert(hugeTable.end(), 16, 0x20);
    // A table segment too short for its table: the decoder reads the counts on past the segment's end.
    std::vector<std::uint8_t> overrunTable = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x04, 0x00};
    overrunTable.insert(overrunTable.end(), 16, 0x11);
    // The same cut short, with a length beyond the file: the decoder reads what is missing as zeros.
    const std::vector<std::uint8_t> cutTable = {0xFF, 0xD8, 0xFF, 0xC4, 0x30, 0xAF, 0x00, 0x00, 0x00, 0x0D, 0xFF, 0xF0};

    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        const char* error;  // nullptr: loads
    } cases[] = {
            {"Foreign.png", foreign, "not a PNG file"},
            {"Foreign.jpg", foreign, "not a JPEG file"},
            {"PngNamedJpeg.jpg", png, "not a JPEG file"},
            {"Huge.png", huge, "image of 9000x9000 is over the limit of 67108864 pixels"},
            {"Truncated.png", std::vector<std::uint8_t>(png.begin(), png.begin() + 40), "could not be decoded"},
            {"HugeChunk.png", hugeChunk, "an image-data chunk of 1073741824 bytes"},
            {"HugeHuffmanTable.jpg", hugeTable, "a Huffman table of 512 codes"},
            {"CutHuffmanTable.jpg", cutTable, "a Huffman table of 508 codes"},
            {"OverrunHuffmanTable.jpg", overrunTable, "a Huffman table of 272 codes"},
            {"EmptyChunkAtTheEnd.png", emptyChunkAtTheEnd, "could not be decoded"},
            {"EmptyChunk.png", emptyChunk, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(engine::Files::WriteAllBytesAtomic(dir / "Textures" / c.file, c.bytes));
        engine::CapturingLogSink log;
        const std::string name = std::filesystem::path(c.file).stem().string();
        auto texture = engine::Resources::Load<engine::Texture2D>("Textures/" + name);
        if (!c.error) {
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->GetPixels32(), source.GetPixels32());
        } else {
            EXPECT_EQ(texture, nullptr);
            EXPECT_TRUE(log.Contains(engine::LogType::Error, (dir / "Textures" / c.file).string()));
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        }
        engine::Files::Delete(dir / "Textures" / c.file);
    }

    // The limit is configurable.
    engine::Texture2D::SetMaxImagePixels(1);
    std::string error;
    engine::Texture2D target(1, 1);
    EXPECT_FALSE(target.LoadImage(png, engine::ImageFileFormat::Png, error));
    EXPECT_NE(error.find("over the limit of 1 pixels"), std::string::npos) << error;
    engine::Texture2D::SetMaxImagePixels(engine::Texture2D::DefaultMaxImagePixels);
    EXPECT_TRUE(target.LoadImage(png, engine::ImageFileFormat::Png, error));
    engine::Resources::SetRoot({});
}

}  // namespace
