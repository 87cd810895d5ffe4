#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

/// A chain of font faces with a shared glyph atlas. Text is shaped (ligatures, joining, reordering, marks) with
/// the first face that has each character, so one font shows Latin, Cyrillic, Arabic, CJK and Devanagari when the
/// chain holds faces for them. Positions come from the faces' own units, so layout is the same at every raster size;
/// glyphs are rasterised on first use into one atlas texture, which both render back ends sample. A font without
/// faces (none of its files found) is the fallback: fixed cells half the font size wide, each drawn as a box.
class Font {
public:
    /// One shaped glyph, in em units (1 = the font size) from the pen position of its run.
    struct ShapedGlyph {
        std::uint32_t cluster = 0;  ///< byte offset in the shaped text of the first character it shows
        int face = 0;               ///< index of the face in the chain
        std::uint32_t glyph = 0;    ///< glyph index in that face (0: missing everywhere)
        float advance = 0.0f;       ///< horizontal advance
        float offsetX = 0.0f;       ///< offset from the pen
        float offsetY = 0.0f;
        bool rightToLeft = false;  ///< part of a right-to-left run (its glyphs come in visual order)
    };
    /// Where a rasterised glyph sits in the atlas and round its pen position.
    struct AtlasGlyph {
        Rect uv;      ///< atlas rectangle, 0..1 (empty for blank glyphs)
        Rect bounds;  ///< glyph box in em units from the pen on the baseline (y up)
        bool blank = true;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Loads the faces of files, in order ("a.ttc" loads its first face); files that cannot be read are skipped and
    /// named in error. A font whose every file failed is the fallback.
    static std::shared_ptr<Font> Load(const std::vector<std::filesystem::path>& files, std::string& error);
    /// The fallback font (no faces).
    static std::shared_ptr<Font> Fallback();

    /// The default font, built on first use from DefaultFaceFiles() found in SearchFolders(). When none is found it
    /// logs one error naming the files and folders and returns the fallback.
    static std::shared_ptr<Font> Default();
    /// File names of the default chain (DejaVu Sans, then faces for CJK and Devanagari).
    static const std::vector<std::string>& DefaultFaceFiles();
    /// Replaces the default chain's file names and forgets the default font (it is rebuilt on next use).
    static void SetDefaultFaceFiles(std::vector<std::string> files);
    /// Folders searched, in order, each with its sub-folders: every entry of the SALON_FONT_PATH setting
    /// (':'-separated), the content folder's "Fonts", then /usr/local/share/fonts and /usr/share/fonts.
    static std::vector<std::filesystem::path> SearchFolders();
    /// The first file of that name in the search folders, or empty.
    static std::filesystem::path FindFile(const std::string& fileName);
    /// Forgets the default font (tests, settings changes).
    static void ResetDefault();

    /// True when the font has no faces and draws boxes.
    bool IsFallback() const;
    /// Number of faces in the chain.
    int FaceCount() const;
    /// True when some face of the chain has the character.
    bool HasCharacter(char32_t c) const;
    /// Distance from the baseline to the top of a line, em units (of the first face).
    float Ascender() const;
    /// Distance from the baseline to the bottom of a line, em units, negative (of the first face).
    float Descender() const;

    /// Shapes one line of UTF-8 text (no newlines) into glyphs in visual order within each run, runs in logical
    /// order.
    std::vector<ShapedGlyph> Shape(std::string_view utf8) const;
    /// Rasterises (once) a glyph at pixelSize pixels per em and returns its place in the atlas.
    const AtlasGlyph& Glyph(int face, std::uint32_t glyph, int pixelSize);
    /// The atlas, with every glyph asked for so far uploaded; it is white with coverage in alpha.
    std::shared_ptr<Texture2D> Atlas();
    /// Bumped whenever the atlas is cleared (it filled up): atlas rectangles taken before are stale.
    unsigned AtlasGeneration() const;

private:
    struct Impl;
    Font();
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
