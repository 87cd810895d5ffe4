/*
 * Turns UTF-8 text into positioned glyphs with HarfBuzz and draws them with FreeType into one
 * texture per font. Shape splits the text into runs, picks a face for each and measures in ems, so
 * its result serves any pixel size. Glyph rasterises a glyph at one size on first use and caches
 * its place in the atlas. Atlas applies pending pixels, so call it after the Glyph calls. A full
 * atlas is wiped and its generation rises, after which earlier places no longer hold. With no face
 * loaded, visible characters become boxes.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/content/Resources.h"
#include "engine/io/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
// Empty texels on each side of a glyph, so bilinear filtering does not pick up its neighbour.
constexpr int kPadding = 1;
constexpr std::uint32_t kBoxGlyph = 1;  // the fallback font's one visible glyph

// Decodes one code point at text[i]; malformed bytes read as U+FFFD one byte long.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = 1;
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    // The top bits of the lead byte give the number of bytes that follow, and the rest start the
    // value. For E2 82 AC: two follow and c starts at 2, then becomes 0x82, then 0x20AC.
    if ((lead >> 5) == 0x6) {
        extra = 1;
        c = lead & 0x1f;
    } else if ((lead >> 4) == 0xe) {
        extra = 2;
        c = lead & 0x0f;
    } else if ((lead >> 3) == 0x1e) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0xfffd;
    }
    // A sequence cut off by the end of the text counts as malformed. As length is still 1, the
    // caller goes on at the very next byte.
    if (i + static_cast<std::size_t>(extra) >= text.size()) return 0xfffd;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((b >> 6) != 0x2) return 0xfffd;
        c = (c << 6) | (b & 0x3f);
    }
    // Set only once the whole sequence has proved good, so the error returns above leave it at 1.
    length = static_cast<std::size_t>(extra) + 1;
    return c;
}

bool IsNeutral(hb_script_t script) {
    // Characters of these scripts do not force a new run in Shape.
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Held by Default, SetDefaultFaceFiles and ResetDefault while they use the slot. It is not
// recursive, so code running under it must not call them.
std::mutex& DefaultMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Font>& DefaultSlot() {
    static std::shared_ptr<Font> font;
    return font;
}
std::vector<std::string>& DefaultFiles() {
    // The order is the order of preference: the first face that has a character draws it.
    static std::vector<std::string> files{"DejaVuSans.ttf", "wqy-microhei.ttc", "Lohit-Devanagari.ttf"};
    return files;
}

}  // namespace

struct Font::Impl {
    // A plain handle bundle that can be copied into the vector; Impl's destructor is what frees
    // the handles.
    struct Face {
        FT_Face ft = nullptr;
        hb_face_t* hbFace = nullptr;
        hb_font_t* hbFont = nullptr;
        float upem = 1000.0f;
        // The size last set on ft, so Rasterise can skip setting it again; 0 means none yet.
        int pixelSize = 0;
    };
    FT_Library library = nullptr;
    std::vector<Face> faces;
    // In ems, and kept as they are for the box font or when the first face gives no usable
    // ascender.
    float ascender = 0.8f, descender = -0.2f;

    std::shared_ptr<Texture2D> atlas;
    // Keyed by face, glyph and pixel size. The rectangles hold until the next ClearAtlas.
    std::map<std::tuple<int, std::uint32_t, int>, AtlasGlyph> glyphs;
    // The atlas fills in rows: the pen marks the next free corner, and rowHeight is the tallest
    // block in the current row.
    int penX = 0, penY = 0, rowHeight = 0;
    // 0 until the atlas exists, then one higher with each clear, the first one included.
    unsigned generation = 0;
    bool dirty = false;

    ~Impl() {
        for (Face& f : faces) {
            // The font goes before the face it was made from, and the faces before the library
            // that opened them.
            hb_font_destroy(f.hbFont);
            hb_face_destroy(f.hbFace);
            FT_Done_Face(f.ft);
        }
        if (library) FT_Done_FreeType(library);
    }

    void EnsureAtlas() {
        if (atlas) return;
        atlas = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, TextureFormat::RGBA32, false, true, "Font atlas");
        atlas->SetFilterMode(FilterMode::Bilinear);
        atlas->SetWrapMode(TextureWrapMode::Clamp);
        ClearAtlas();
    }

    void ClearAtlas() {
        auto& bytes = atlas->EditPixels().Bytes();
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            // White with zero alpha: Blit then needs to write only the alpha, and filtered edges
            // do not darken.
            bytes[i] = bytes[i + 1] = bytes[i + 2] = 255;
            bytes[i + 3] = 0;
        }
        // The pixels are gone, so the cached places must go in the same step.
        glyphs.clear();
        penX = penY = rowHeight = 0;
        ++generation;
        dirty = true;
    }

    // Finds room for a w x h block (with padding); clears the atlas once when it is full.
    bool Reserve(int w, int h, int& x, int& y) {
        // Refused up front, since clearing the atlas would throw away its glyphs and still not
        // make room.
        if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) return false;
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Starts a new row above the tallest block of this one. With the pen at 1000, a glyph
            // 30 wide needs 1032 and so wraps.
            if (penX + w + 2 * kPadding > kAtlasSize) {
                penX = 0;
                penY += rowHeight;
                rowHeight = 0;
            }
            if (penY + h + 2 * kPadding <= kAtlasSize) {
                x = penX + kPadding;
                y = penY + kPadding;
                penX += w + 2 * kPadding;
                rowHeight = std::max(rowHeight, h + 2 * kPadding);
                return true;
            }
            // The second attempt starts from an empty atlas, where a block that passed the size
            // check fits.
            ClearAtlas();
        }
        return false;
    }

    // Writes coverage rows (top row first) into the atlas at (x, y) (texture rows count from the bottom).
    void Blit(int x, int y, int w, int h, const unsigned char* rows, int pitch) {
        auto& pixels = atlas->EditPixels(RectInt(x, y, w, h));
        auto& bytes = pixels.Bytes();
        for (int r = 0; r < h; ++r) {
            const unsigned char* src = rows + static_cast<std::ptrdiff_t>(r) * pitch;
            // Flips the rows: with y = 1 and h = 10, source row 0 goes to texture row 10 and row 9
            // to row 1.
            const int ty = y + (h - 1 - r);
            for (int c = 0; c < w; ++c)
                bytes[(static_cast<std::size_t>(ty) * kAtlasSize + static_cast<std::size_t>(x + c)) * 4 + 3] = src[c];
        }
        dirty = true;
    }

    AtlasGlyph Place(int w, int h, const unsigned char* rows, int pitch, Rect bounds) {
        AtlasGlyph g;
        g.bounds = bounds;
        // A glyph without pixels, such as a space, keeps its bounds and takes no room in the
        // atlas.
        if (w <= 0 || h <= 0) return g;
        int x = 0, y = 0;
        if (!Reserve(w, h, x, y)) return g;
        Blit(x, y, w, h, rows, pitch);
        g.blank = false;
        const float s = static_cast<float>(kAtlasSize);
        g.uv = Rect(static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(w) / s,
                    static_cast<float>(h) / s);
        return g;
    }

    // The fallback's glyph fills its whole cell (half an em wide, descender to ascender) with a box outline inset in it.
    AtlasGlyph RasteriseBox(int pixelSize) {
        const int w = std::max(4, pixelSize / 2), h = std::max(6, pixelSize);
        const int inset = std::max(1, pixelSize / 10), line = std::max(1, pixelSize / 16);
        std::vector<unsigned char> rows(static_cast<std::size_t>(w * h), 0);
        for (int r = inset; r < h - inset; ++r)
            for (int c = inset; c < w - inset; ++c)
                if (r < inset + line || r >= h - inset - line || c < inset + line || c >= w - inset - line)
                    rows[static_cast<std::size_t>(r * w + c)] = 255;
        return Place(w, h, rows.data(), w, Rect(0.0f, descender, 0.5f, ascender - descender));
    }

    AtlasGlyph Rasterise(int faceIndex, std::uint32_t glyph, int pixelSize) {
        if (faces.empty()) return glyph == kBoxGlyph ? RasteriseBox(pixelSize) : AtlasGlyph{};
        Face& f = faces[static_cast<std::size_t>(faceIndex)];
        if (f.pixelSize != pixelSize) {
            // A width of 0 tells FreeType to use the height for both.
            FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixelSize));
            f.pixelSize = pixelSize;
        }
        if (FT_Load_Glyph(f.ft, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return AtlasGlyph{};
        const FT_GlyphSlot slot = f.ft->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // Blit reads one coverage byte per pixel, so a bitmap in another format gives a blank
        // glyph.
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return AtlasGlyph{};
        const float ps = static_cast<float>(pixelSize);
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        // bitmap_top is the distance from the baseline up to the top row, so taking off the height
        // gives the bottom edge. At 20 pixels, a top of 15 and a height of 20 put it at -5, or
        // -0.25 em.
        const Rect bounds(static_cast<float>(slot->bitmap_left) / ps, static_cast<float>(slot->bitmap_top - h) / ps,
                          static_cast<float>(w) / ps, static_cast<float>(h) / ps);
        return Place(w, h, bm.buffer, bm.pitch, bounds);
    }

    int FaceOf(char32_t c) const {
        // Index 0 means the face lacks the character. The first match wins, so the order of the
        // loaded files decides.
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (FT_Get_Char_Index(faces[i].ft, c) != 0) return static_cast<int>(i);
        return -1;
    }
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
// Defined here because destroying the implementation needs its full type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::vector<std::filesystem::path>& files, std::string& error) {
    std::shared_ptr<Font> font(new Font());
    Impl& impl = *font->_impl;
    // No files means the box font, which needs no library; this is not an error.
    if (files.empty()) return font;
    if (FT_Init_FreeType(&impl.library) != 0) {
        error = "the font library failed to start";
        return font;
    }
    for (const auto& file : files) {
        Impl::Face face;
        if (FT_New_Face(impl.library, file.c_str(), 0, &face.ft) != 0) {
            // A bad file adds to the message and is skipped, so a non-empty error can come with a
            // font that works.
            error += (error.empty() ? "" : "; ") + file.string() + " could not be read as a font";
            continue;
        }
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
        if (!blob) {
            FT_Done_Face(face.ft);
            error += (error.empty() ? "" : "; ") + file.string() + " could not be read";
            continue;
        }
        face.hbFace = hb_face_create(blob, 0);
        // The face holds its own reference to the blob, so ours can go.
        hb_blob_destroy(blob);
        face.hbFont = hb_font_create(face.hbFace);  // scaled in font units
        face.upem = static_cast<float>(std::max(1u, hb_face_get_upem(face.hbFace)));
        impl.faces.push_back(face);
    }
    if (!impl.faces.empty()) {
        // The first face sets the line metrics for the whole font, whichever face draws a
        // character.
        hb_font_extents_t extents{};
        hb_font_get_h_extents(impl.faces.front().hbFont, &extents);
        const float upem = impl.faces.front().upem;
        if (extents.ascender > 0) {
            impl.ascender = static_cast<float>(extents.ascender) / upem;
            impl.descender = static_cast<float>(extents.descender) / upem;
        }
    }
    return font;
}

std::shared_ptr<Font> Font::Fallback() {
    std::string ignored;
    return Load({}, ignored);
}

const std::vector<std::string>& Font::DefaultFaceFiles() { return DefaultFiles(); }

void Font::SetDefaultFaceFiles(std::vector<std::string> files) {
    std::lock_guard lock(DefaultMutex());
    DefaultFiles() = std::move(files);
    // The next Default call loads the new list. Holders of the old font keep it alive through
    // their own pointer.
    DefaultSlot().reset();
}

void Font::ResetDefault() {
    std::lock_guard lock(DefaultMutex());
    DefaultSlot().reset();
}

std::vector<std::filesystem::path> Font::SearchFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* setting = std::getenv("SALON_FONT_PATH"); setting && *setting) {
        std::string_view rest(setting);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // Empty entries are skipped: "/a::/b" gives /a and /b. For the last entry colon is
            // npos, and substr then takes the rest.
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty()) folders.emplace_back(std::string(entry));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // Folders from the setting come first, then the content folder, then the system's; FindFile
    // stops at the first match.
    folders.push_back(Resources::Root() / "Fonts");
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

std::filesystem::path Font::FindFile(const std::string& fileName) {
    std::error_code ec;
    for (const auto& folder : SearchFolders()) {
        if (!std::filesystem::is_directory(folder, ec)) continue;
        // Tries the folder itself first, which spares a walk through the tree.
        if (std::filesystem::is_regular_file(folder / fileName, ec)) return folder / fileName;
        // Errors go to ec and end the walk of this folder only. The order of the walk is
        // unspecified, so with two files of the same name in one tree either may be returned.
        std::filesystem::recursive_directory_iterator it(
                folder, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // Direct children have depth 0, so a file up to four folders down is still found and
            // deeper ones are passed over.
            if (it.depth() > 4) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
        }
    }
    return {};
}

std::shared_ptr<Font> Font::Default() {
    // Held through search, load and logging, so threads that ask at the same time wait for one
    // load instead of each starting their own.
    std::lock_guard lock(DefaultMutex());
    std::shared_ptr<Font>& slot = DefaultSlot();
    if (slot) return slot;
    std::vector<std::filesystem::path> found;
    std::string missing;
    for (const std::string& name : DefaultFiles()) {
        auto path = FindFile(name);
        if (path.empty())
            missing += (missing.empty() ? "" : ", ") + name;
        else
            found.push_back(std::move(path));
    }
    std::string folders;
    for (const auto& f : SearchFolders()) folders += (folders.empty() ? "" : ", ") + f.string();
    std::string error;
    // The result is kept even if it is the box font, so the search and its messages do not repeat
    // until the slot is reset.
    slot = Load(found, error);
    if (!error.empty()) Log::Warning("Font: " + error);
    if (slot->IsFallback()) {
        Log::Error("Font: none of the font files (" + missing + ") was found in " + folders +
                   "; text is drawn as boxes. Install fonts-dejavu-core, fonts-wqy-microhei and fonts-lohit-deva, "
                   "or put the files in the content folder's Fonts or a folder of SALON_FONT_PATH");
    } else if (!missing.empty()) {
        Log::Warning("Font: " + missing + " not found in " + folders + "; characters only they have show as boxes");
    }
    return slot;
}

bool Font::IsFallback() const { return _impl->faces.empty(); }
int Font::FaceCount() const { return static_cast<int>(_impl->faces.size()); }
float Font::Ascender() const { return _impl->ascender; }
float Font::Descender() const { return _impl->descender; }
unsigned Font::AtlasGeneration() const { return _impl->generation; }

// False for any character in the box font, which has no faces to ask.
bool Font::HasCharacter(char32_t c) const { return _impl->FaceOf(c) >= 0; }

std::vector<Font::ShapedGlyph> Font::Shape(std::string_view utf8) const {
    std::vector<ShapedGlyph> out;
    Impl& impl = *_impl;
    if (impl.faces.empty()) {
        for (std::size_t i = 0; i < utf8.size();) {
            std::size_t len = 1;
            const char32_t c = DecodeAt(utf8, i, len);
            ShapedGlyph g;
            g.cluster = static_cast<std::uint32_t>(i);
            // Blanks get glyph 0, for which Rasterise returns an empty glyph, but they still
            // advance half an em.
            g.glyph = (c == ' ' || c == '\t' || c == '\r' || c == 0x3000 || c == 0xa0) ? 0 : kBoxGlyph;
            g.advance = 0.5f;
            out.push_back(g);
            i += len;
        }
        return out;
    }
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // Split into runs of one face and one script; neutral characters (spaces, digits, marks) join the run they are in.
    struct Run {
        std::size_t start, end;
        int face;
        hb_script_t script;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = 1;
        const char32_t c = DecodeAt(utf8, i, len);
        const hb_script_t script = hb_unicode_script(unicode, c);
        int face = -1;
        // A neutral character stays with the current face if that face has it, even when an
        // earlier face does too. This keeps a space or digit from splitting the run around it.
        if (!runs.empty() && IsNeutral(script) &&
            FT_Get_Char_Index(impl.faces[static_cast<std::size_t>(runs.back().face)].ft, c) != 0)
            face = runs.back().face;
        // A character that no face has goes to face 0, which shows its missing glyph sign.
        if (face < 0) face = std::max(0, impl.FaceOf(c));
        if (!runs.empty() && runs.back().face == face &&
            (IsNeutral(script) || IsNeutral(runs.back().script) || runs.back().script == script)) {
            runs.back().end = i + len;
            // A run that began with neutral characters takes the first real script it meets: "12
            // ab" starts as neutral and becomes Latin at the a.
            if (IsNeutral(runs.back().script)) runs.back().script = script;
        } else {
            runs.push_back(Run{i, i + len, face, script});
        }
        i += len;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    for (const Run& run : runs) {
        const Impl::Face& face = impl.faces[static_cast<std::size_t>(run.face)];
        hb_buffer_clear_contents(buffer);
        // Passes the whole text with the run as a range, so letters at a run's edge can join by
        // their neighbours and clusters are byte offsets into the full text.
        hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), static_cast<unsigned>(run.start),
                           static_cast<int>(run.end - run.start));
        // Lets a mark keep its own cluster instead of sharing its base's, for finer mapping back
        // to the text.
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        if (!IsNeutral(run.script)) {
            hb_buffer_set_script(buffer, run.script);
            hb_buffer_set_direction(buffer, hb_script_get_horizontal_direction(run.script));
        }
        // Fills in what is still unset, such as the direction of a run made of digits alone.
        hb_buffer_guess_segment_properties(buffer);
        const bool rtl = hb_buffer_get_direction(buffer) == HB_DIRECTION_RTL;
        hb_shape(face.hbFont, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // In a right-to-left run the glyphs come in visual order, so their clusters fall, while
        // the runs themselves stay in text order.
        for (unsigned k = 0; k < count; ++k) {
            ShapedGlyph g;
            g.cluster = infos[k].cluster;
            g.face = run.face;
            g.glyph = infos[k].codepoint;
            // From font units to ems: 1024 in a face with 2048 units per em is 0.5.
            g.advance = static_cast<float>(positions[k].x_advance) / face.upem;
            g.offsetX = static_cast<float>(positions[k].x_offset) / face.upem;
            g.offsetY = static_cast<float>(positions[k].y_offset) / face.upem;
            g.rightToLeft = rtl;
            out.push_back(g);
        }
    }
    hb_buffer_destroy(buffer);
    return out;
}

const Font::AtlasGlyph& Font::Glyph(int face, std::uint32_t glyph, int pixelSize) {
    Impl& impl = *_impl;
    impl.EnsureAtlas();
    // Clamped before the key is built, so sizes outside the range share the entry of the nearest
    // limit.
    pixelSize = std::clamp(pixelSize, 4, 256);
    if (!impl.faces.empty()) face = std::clamp(face, 0, static_cast<int>(impl.faces.size()) - 1);
    const auto key = std::make_tuple(face, glyph, pixelSize);
    if (auto it = impl.glyphs.find(key); it != impl.glyphs.end()) return it->second;
    AtlasGlyph g = impl.Rasterise(face, glyph, pixelSize);
    // Stored after rasterising, since that may clear the map. The returned reference is good only
    // until a later call clears the atlas; AtlasGeneration tells when that has happened.
    return impl.glyphs[key] = g;
}

std::shared_ptr<Texture2D> Font::Atlas() {
    Impl& impl = *_impl;
    impl.EnsureAtlas();
    // New glyphs only mark the texture as changed, so a batch of them costs one Apply.
    if (impl.dirty) {
        impl.atlas->Apply(false);
        impl.dirty = false;
    }
    return impl.atlas;
}

}  // namespace engine
