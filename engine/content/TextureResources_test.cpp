/*
 * Checks that a PNG on disk loads as a texture by its extensionless name, keeps its pixels and is
 * shared between loads, while undecodable and absent files give null.
 */
#include "engine/content/TextureResources.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "testing/TempDir.h"

namespace {

TEST(TextureResources, LoadsPngByNameSharedAndReportsBadFiles) {
    engine::test::TempDir dir("salon-textures");
    engine::Resources::SetRoot(dir.Path());
    engine::CapturingLogSink log;

    // Two different colours in one row make a mirrored image or swapped red and blue channels show
    // up in the pixel comparison.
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
    // The first pointer is still held here, so the second load must return that same object.
    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Textures/Logo"), logo);

    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Textures/Broken"), nullptr);
    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Textures/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Resource \"Textures/Missing\" not found"));
    // There is no fixture to reset the static root, so the test does it.
    engine::Resources::SetRoot({});
}

}  // namespace
