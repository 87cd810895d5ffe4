#pragma once

// Test fixture of the video player's tests: a content folder of its own with image-sequence clips made to order.
// Not for the game.
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/io/Files.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace engine::test {

class VideoClipFixture : public EngineFixture {
protected:
    VideoClipFixture() { Resources::SetRoot(_content.Path()); }
    ~VideoClipFixture() override { Resources::SetRoot(std::filesystem::path()); }

    /// A frame image of one colour.
    void WriteFrame(const std::string& name, Color color, int width = 4, int height = 2) {
        Texture2D frame(width, height, TextureFormat::RGBA32, false);
        frame.SetPixels(std::vector<Color>(static_cast<std::size_t>(width * height), color));
        const auto png = frame.EncodeToPNG();
        const auto path = _content / name;
        Files::CreateDirectories(path.parent_path());
        ASSERT_TRUE(Files::WriteAllBytesAtomic(path, png));
    }
    /// A clip description resource.
    void WriteText(const std::string& name, const std::string& text) {
        const auto path = _content / name;
        Files::CreateDirectories(path.parent_path());
        ASSERT_TRUE(Files::WriteAllText(path, text));
    }
    /// "Video/Clip": frames of the given colours at frameRate.
    void WriteClip(const std::vector<Color>& colors, double frameRate) {
        std::string frames;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const std::string name = "Video/Clip/" + std::to_string(i) + ".png";
            WriteFrame(name, colors[i]);
            frames += (i ? ",\"" : "\"") + name + "\"";
        }
        WriteText("Video/Clip.json",
                  "{\"frameRate\": " + std::to_string(frameRate) + ", \"frames\": [" + frames + "]}");
    }

    TempDir _content{"salon-video"};
};

}  // namespace engine::test
