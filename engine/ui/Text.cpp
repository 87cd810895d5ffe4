/*
 * Turns a string with rich-text tags into placed glyphs, then into a mesh of textured quads.
 * Layout strips the tags into _parsed, breaks it into lines, shapes each line with the font and
 * fills _chars and _glyphs; BuildMesh turns _glyphs into vertices against the font's atlas. Both
 * are const and write mutable caches: setters mark _dirty, and the getters that need a layout call
 * Layout first, so the work waits for the next read. _layoutVersion, the pixel size and the atlas
 * generation tell GetMesh whether its mesh still fits.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include <cmath>

namespace engine {

namespace {

// "material" and "quad" are listed so that they are stripped, though Layout gives them no style.
// Names match by exact case, so <B> stays literal text.
constexpr std::array<std::string_view, 6> kTags = {"b", "i", "color", "size", "material", "quad"};

// Length of a recognised tag starting at text[i] ('<'), or 0 when it is literal text.
std::size_t TagLength(const std::string& text, std::size_t i) {
    const std::size_t close = text.find('>', i);
    if (close == std::string::npos) return 0;
    std::string_view body(text.data() + i + 1, close - i - 1);
    if (!body.empty() && body.front() == '/') body.remove_prefix(1);
    // The name ends at '=' or a space, so "color=#f00" gives "color". With neither, nameEnd is
    // npos and substr takes the whole body.
    const std::size_t nameEnd = body.find_first_of("= ");
    const std::string_view name = body.substr(0, nameEnd);
    // The length counts both brackets: 3 for "<b>".
    return std::find(kTags.begin(), kTags.end(), name) != kTags.end() ? close - i + 1 : 0;
}

// The colour a <color=...> value names: #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a name, quoted or not.
std::optional<Color> ParseTagColor(std::string_view value) {
    // Quotes come off only as a matching pair; the size check keeps a lone quote from counting as
    // both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Gives -1 for a character that is no hex digit. The cast to unsigned char matters because
        // tolower is undefined for negative values.
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        for (char c : hex)
            if (digit(c) < 0) return std::nullopt;
        // Alpha starts at 1, so the forms without an alpha digit come out opaque.
        float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (hex.size() == 3 || hex.size() == 4) {
            // Times 17 doubles the digit: 8 becomes 136, which is 0x88, and f becomes 255.
            for (std::size_t k = 0; k < hex.size(); ++k) channel[k] = static_cast<float>(digit(hex[k]) * 17) / 255.0f;
        } else if (hex.size() == 6 || hex.size() == 8) {
            for (std::size_t k = 0; k < hex.size() / 2; ++k)
                channel[k] = static_cast<float>(digit(hex[2 * k]) * 16 + digit(hex[2 * k + 1])) / 255.0f;
        } else {
            return std::nullopt;
        }
        return Color(channel[0], channel[1], channel[2], channel[3]);
    }
    struct Named {
        std::string_view name;
        std::uint32_t rgb;
    };
    // The names must be lower case, as the value is lowered before the comparison. Each rgb packs
    // red in the high byte: orange, 0xffa500, unpacks to 255, 165, 0.
    static constexpr Named kNames[] = {
            {"aqua", 0x00ffff},   {"black", 0x000000}, {"blue", 0x0000ff},   {"brown", 0xa52a2a},
            {"cyan", 0x00ffff},   {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
            {"grey", 0x808080},   {"gray", 0x808080},  {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
            {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
            {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000},    {"silver", 0xc0c0c0},
            {"teal", 0x008080},   {"white", 0xffffff}, {"yellow", 0xffff00},
    };
    std::string lower(value);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& n : kNames)
        if (n.name == lower)
            return Color(static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f, static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
                         static_cast<float>(n.rgb & 0xff) / 255.0f, 1.0f);
    return std::nullopt;
}

// The size a <size=...> value asks for, from the enclosing one: "30" (units) or "150%".
std::optional<float> ParseTagSize(std::string_view value, float enclosing, float baseSize) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    // A string_view has no terminator, so strtof needs a copy. Sixteen characters plus the closing
    // zero just fill the buffer.
    if (value.empty() || value.size() > 16) return std::nullopt;
    char buffer[17] = {};
    std::copy(value.begin(), value.end(), buffer);
    char* end = nullptr;
    const float number = std::strtof(buffer, &end);
    // The end check refuses trailing characters, as in "30px". Infinity, NaN, zero and negative
    // sizes are refused too.
    if (end != buffer + value.size() || !std::isfinite(number) || number <= 0.0f) return std::nullopt;
    // The result is a factor of the font size. With a base of 14, "28" gives 2 whatever encloses
    // it, while "150%" inside that gives 3.
    return percent ? enclosing * number / 100.0f : number / baseSize;
}

// Reads the sequence length from the lead byte alone, so callers cap it at the bytes left in the
// text.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;  // a stray continuation byte counts alone rather than swallowing what follows
}

}  // namespace

// Setting an equal text neither lays out again nor raises the event. _dirty is set before the
// event, so a listener that reads the layout gets the new text's.
void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
    OnAnyTextChanged().Invoke(*this);
}

// The function-local static is one event shared by all texts, created at the first call.
Event<Text&>& Text::OnAnyTextChanged() {
    static Event<Text&> changed;
    return changed;
}

// Layout must run first, as it updates the _layoutVersion and _laidFont compared below. A new
// atlas generation forces a rebuild because the stored atlas coordinates may no longer match their
// glyphs. The mesh stays owned by this text.
Mesh* Text::GetMesh() const {
    Layout();
    const int pixelSize = RasterPixelSize();
    if (_meshVersion != _layoutVersion || _meshPixelSize != pixelSize ||
        (_laidFont && _meshAtlasGeneration != _laidFont->AtlasGeneration()))
        BuildMesh();
    return _mesh.get();
}

// Setting _dirty gets Layout past its early return. BuildMesh then runs unconditionally and
// records the current versions, so the next GetMesh does not repeat the work.
void Text::ForceMeshUpdate() {
    _dirty = true;
    Layout();
    BuildMesh();
}

// Affects the sharpness of the glyphs and not their placement, which Layout does in local units.
// On an overlay canvas with scale factor 2, font size 14 gives 28 pixels.
int Text::RasterPixelSize() const {
    const Canvas* canvas = GetCanvas();
    if (canvas && canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay)
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(_fontSize) * canvas->ScaleFactor())), 4, 256);
    // A text without a canvas ends up here too. Font size 14 is raised to 16.
    return std::clamp(_fontSize, 16, 256);
}

std::shared_ptr<Font> Text::GetFont() const { return _font ? _font : Font::Default(); }

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    _dirty = true;
}

int Text::LineCount() const {
    Layout();
    return _lineCount;
}

// Needs a finished Layout, since it reads _laidFont, _glyphs and _styles. Quads are written in the
// order of _glyphs, four vertices each, which is what UICharInfo::vertexIndex counts on.
void Text::BuildMesh() const {
    if (!_mesh) _mesh = std::make_shared<Mesh>("TextMesh");
    Font& font = *_laidFont;
    const float size = static_cast<float>(_fontSize);
    const int pixelSize = RasterPixelSize();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    // The atlas may fill up and be cleared while the glyphs are placed: then every glyph is placed again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read before the first glyph is fetched. If it is unchanged after the loop, the atlas was
        // not cleared meanwhile and all the collected coordinates belong to the same atlas
        // contents.
        const unsigned generation = font.AtlasGeneration();
        vertices.clear();
        uv.clear();
        colors.clear();
        triangles.clear();
        for (const LaidGlyph& g : _glyphs) {
            const Style& style = g.style < static_cast<int>(_styles.size()) ? _styles[static_cast<std::size_t>(g.style)]
                                                                             : Style{};
            const float glyphSize = size * style.scale;
            // Resized text is rasterised at its own size instead of being stretched: 28 pixels at
            // scale 1.5 asks for 42.
            const int glyphPixels = style.scale == 1.0f ? pixelSize
                                                        : std::clamp(static_cast<int>(std::lround(
                                                                             static_cast<float>(pixelSize) * style.scale)),
                                                                     4, 256);
            const Font::AtlasGlyph& a = font.Glyph(g.face, g.glyph, glyphPixels);
            // Bounds are in ems, so the quad's size follows glyphSize and not the raster size.
            const float x0 = g.pen.x + a.bounds.x * glyphSize, y0 = g.pen.y + a.bounds.y * glyphSize;
            const float x1 = x0 + a.bounds.width * glyphSize, y1 = y0 + a.bounds.height * glyphSize;
            // Italic without an italic face: the glyph slanted about its baseline.
            const float slant = style.italic ? 0.2f : 0.0f;
            // The shift grows with the height above the baseline: an edge 10 units above moves
            // right by 2, one 5 units below moves left by 1.
            const float s0 = (y0 - g.pen.y) * slant, s1 = (y1 - g.pen.y) * slant;
            const int v = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), {Vector3(x0 + s0, y0, 0), Vector3(x0 + s1, y1, 0), Vector3(x1 + s1, y1, 0),
                                             Vector3(x1 + s0, y0, 0)});
            colors.insert(colors.end(), 4, style.color);
            const Rect r = a.uv;
            // The same corner order as the vertices above; the two must change together.
            uv.insert(uv.end(), {Vector2(r.x, r.y), Vector2(r.x, r.y + r.height),
                                 Vector2(r.x + r.width, r.y + r.height), Vector2(r.x + r.width, r.y)});
            triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
        }
        if (font.AtlasGeneration() == generation) break;
    }
    // The old indices go first, so they never point past the end of a shorter new vertex array.
    _mesh->SetTriangles({});
    // Long texts outgrow 16-bit indices.
    if (vertices.size() > 65535) _mesh->SetIndexFormat(IndexFormat::UInt32);
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetUV(std::move(uv));
    _mesh->SetColors(std::move(colors));
    _mesh->SetTriangles(triangles);
    _meshVersion = _layoutVersion;
    _meshPixelSize = pixelSize;
    // Read after the loop, because fetching glyphs can itself change the generation.
    _meshAtlasGeneration = font.AtlasGeneration();
}

void Text::SetFontSize(int size) {
    // The minimum of 1 also keeps ParseTagSize from dividing by zero.
    _fontSize = std::max(1, size);
    _dirty = true;
}

// Uses the same TagLength as Layout, so both agree on what a tag is: "a<b>c</b>" gives "ac". Being
// static, it strips whatever a text's rich-text setting.
std::string Text::StripRichText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t n = TagLength(text, i)) {
                i += n;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

const std::string& Text::ParsedText() const {
    Layout();
    return _parsed;
}

const std::vector<UICharInfo>& Text::CharacterInfos() const {
    Layout();
    return _chars;
}

float Text::PreferredWidth() const {
    Layout();
    return _width;
}

float Text::PreferredHeight() const {
    Layout();
    return _height;
}

namespace {

// Decides two things in Layout: blanks are break chances for a line, and they get no quad.
bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == 0xa0 || c == 0x3000 || c < 0x20; }

// Characters of CJK scripts may end a line after them without a space.
bool BreaksFreely(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xff00 && c <= 0xffef);
}

// The mask keeps the lead byte's payload bits, and each further byte adds six. The bytes e2 82 ac
// give 0x2, then 0x82, then 0x20ac. The caller must ensure that i + len stays within s.
char32_t CodePoint(std::string_view s, std::size_t i, std::size_t len) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (len == 1) return lead;
    char32_t c = lead & (0x7f >> len);
    for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    return c;
}

}  // namespace

// Works in passes: strip tags, break lines, shape and place glyphs relative to their line, then
// move everything into the rectangle. Each pass relies on the arrays of the one before.
void Text::Layout() const {
    const Rect r = const_cast<Text*>(this)->GetRectTransform()->GetRect();
    const bool moved =
            r.x != _laidRect.x || r.y != _laidRect.y || r.width != _laidRect.width || r.height != _laidRect.height;
    std::shared_ptr<Font> font = GetFont();
    // A rectangle that merely moved still needs a new layout, because the final positions include
    // its x and y.
    if (!_dirty && !moved && font == _laidFont) return;
    _dirty = false;
    ++_layoutVersion;
    _laidRect = r;
    _laidFont = font;
    _parsed.clear();
    _chars.clear();
    _glyphs.clear();
    // Strip the tags, remembering where each kept byte came from and the style the open tags give it.
    std::vector<std::size_t> sourceOf;
    std::vector<int> styleOf;
    // Index 0 must be the plain style, as it is what text outside any tag refers to.
    _styles.assign(1, Style{});
    {
        // Each entry holds the complete style inside its tag, so closing a tag brings back the
        // enclosing style without undoing anything. The names are views into _text, which does not
        // change here.
        std::vector<std::pair<std::string_view, Style>> open;  // tag name, style inside it
        int current = 0;
        auto styleIndex = [&](const Style& style) {
            for (std::size_t k = 0; k < _styles.size(); ++k) {
                const Style& known = _styles[k];
                if (known.color == style.color && known.scale == style.scale && known.bold == style.bold &&
                    known.italic == style.italic)
                    return static_cast<int>(k);
            }
            _styles.push_back(style);
            return static_cast<int>(_styles.size() - 1);
        };
        for (std::size_t i = 0; i < _text.size();) {
            if (_richText && _text[i] == '<') {
                if (const std::size_t n = TagLength(_text, i)) {
                    std::string_view body(_text.data() + i + 1, n - 2);
                    const bool closing = !body.empty() && body.front() == '/';
                    if (closing) body.remove_prefix(1);
                    const std::size_t nameEnd = body.find_first_of("= ");
                    const std::string_view name = body.substr(0, nameEnd);
                    const std::string_view value =
                            nameEnd != std::string_view::npos && body[nameEnd] == '=' ? body.substr(nameEnd + 1)
                                                                                      : std::string_view{};
                    if (closing) {
                        // Tags opened after the matching one end with it: in "<b><i>x</b>y" the y
                        // is plain. A closing tag with no match changes no style but is still
                        // stripped.
                        for (auto it = open.rbegin(); it != open.rend(); ++it) {
                            if (it->first != name) continue;
                            open.erase(std::next(it).base(), open.end());
                            break;
                        }
                    } else if (name != "material" && name != "quad") {
                        // Starting from the enclosing style makes nested tags add up. A tag with
                        // an unreadable value is pushed all the same, so that its closing tag does
                        // not end an outer one.
                        Style style = open.empty() ? Style{} : open.back().second;
                        if (name == "b") style.bold = true;
                        if (name == "i") style.italic = true;
                        if (name == "color")
                            if (const auto c = ParseTagColor(value)) style.color = *c;
                        if (name == "size")
                            if (const auto scale = ParseTagSize(value, style.scale, static_cast<float>(_fontSize)))
                                style.scale = std::clamp(*scale, 0.01f, 64.0f);
                        open.emplace_back(name, style);
                    }
                    current = open.empty() ? 0 : styleIndex(open.back().second);
                    i += n;
                    continue;
                }
            }
            _parsed += _text[i];
            // sourceOf and styleOf stay parallel to the bytes of _parsed. "a<b>c" gives "ac" with
            // sources 0 and 4 and styles 0 and 1.
            sourceOf.push_back(i);
            styleOf.push_back(current);
            ++i;
        }
    }
    auto scaleAt = [&](std::size_t parsedByte) {
        return parsedByte < styleOf.size() ? _styles[static_cast<std::size_t>(styleOf[parsedByte])].scale : 1.0f;
    };
    const float size = static_cast<float>(_fontSize);
    // The descender lies below the baseline and is negative, so subtracting it adds: 0.9 and -0.2
    // at size 20 give 22 units.
    const float lineHeight = size * _lineSpacing * (font->Ascender() - font->Descender());
    const bool wrap = _horizontalOverflow == HorizontalWrapMode::Wrap && r.width > 0.0f;

    struct Line {
        std::size_t begin, end;  // bytes of _parsed
    };
    std::vector<Line> lines;
    // Characters of _parsed with their shaped advances, for line breaking.
    for (std::size_t paragraph = 0; paragraph <= _parsed.size();) {
        // The loop also runs when paragraph equals the size, so an empty text has one line and
        // "a\n" has two, the second empty.
        std::size_t paragraphEnd = _parsed.find('\n', paragraph);
        if (paragraphEnd == std::string::npos) paragraphEnd = _parsed.size();
        const std::string_view text(_parsed.data() + paragraph, paragraphEnd - paragraph);
        if (!wrap || text.empty()) {
            lines.push_back({paragraph, paragraphEnd});
        } else {
            // Indexed by byte: a cluster's whole advance sits at its first byte and the other
            // bytes stay 0.
            std::vector<float> advance(text.size(), 0.0f);
            for (const Font::ShapedGlyph& g : font->Shape(text))
                if (g.cluster < advance.size()) advance[g.cluster] += g.advance * size * scaleAt(paragraph + g.cluster);
            // Greedy: a line ends at its last break chance before it outgrows the width, or inside the word when
            // it has none. Blanks at a break belong to no line.
            constexpr std::size_t kNone = std::string::npos;
            // The line stops at breakEnd and the next starts at breakResume; the blanks between
            // them are dropped.
            std::size_t lineStart = 0, breakEnd = kNone, breakResume = kNone;
            float width = 0.0f, widthAtResume = 0.0f;
            bool previousBlank = false;
            for (std::size_t i = 0; i < text.size();) {
                const std::size_t len = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
                const char32_t c = CodePoint(text, i, len);
                const bool blank = IsBlank(c);
                // Blanks may hang over the edge without forcing a break. Requiring i > lineStart
                // gives every line at least one character, however narrow the rectangle.
                if (!blank && i > lineStart && width + advance[i] > r.width) {
                    if (breakEnd != kNone) {
                        lines.push_back({paragraph + lineStart, paragraph + breakEnd});
                        lineStart = breakResume;
                        // Keeps the width of what already follows the break. With advances of 10
                        // and a width of 50, "aaa bbb" overflows at the second b: the line "aaa"
                        // is stored and width falls from 50 to 10.
                        width -= widthAtResume;
                    } else {
                        lines.push_back({paragraph + lineStart, paragraph + i});
                        lineStart = i;
                        width = 0.0f;
                    }
                    breakEnd = breakResume = kNone;
                }
                width += advance[i];
                if (blank) {
                    // The first blank of a run fixes the line's end and later ones just move the
                    // restart, so "a  b" can split into "a" and "b".
                    if (!previousBlank) breakEnd = i;
                    breakResume = i + len;
                    widthAtResume = width;
                } else if (BreaksFreely(c)) {
                    breakEnd = breakResume = i + len;
                    widthAtResume = width;
                }
                previousBlank = blank;
                i += len;
            }
            lines.push_back({paragraph + lineStart, paragraphEnd});
        }
        paragraph = paragraphEnd + 1;
    }

    std::vector<float> lineWidths;
    std::vector<float> lineScales;  // the largest size on each line, which sets its height
    std::vector<std::size_t> parsedOf;  // each character's byte in _parsed
    int visibleCount = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line line = lines[l];
        // An empty line takes the size in force at its newline, so blank lines inside a size tag
        // keep that height.
        float lineScale = line.begin < line.end ? 0.0f : scaleAt(line.begin);
        for (std::size_t b = line.begin; b < line.end; ++b) lineScale = std::max(lineScale, scaleAt(b));
        lineScales.push_back(lineScale);
        const std::string_view text(_parsed.data() + line.begin, line.end - line.begin);
        const std::size_t firstChar = _chars.size();
        // Continuation bytes stay -1. The extra slot is for a cluster equal to the text's length.
        std::vector<int> charAt(text.size() + 1, -1);
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t len = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
            UICharInfo info;
            info.sourceIndex = sourceOf[line.begin + i];
            info.byteLength = len;
            info.line = static_cast<int>(l);
            // A negative x marks a character that has no glyph yet.
            info.position = Vector2(-1.0f, 0.0f);
            charAt[i] = static_cast<int>(_chars.size());
            _chars.push_back(info);
            parsedOf.push_back(line.begin + i);
            i += len;
        }
        // Place the glyphs; each cluster belongs to the character it starts at.
        const std::vector<Font::ShapedGlyph> shaped = font->Shape(text);
        std::vector<std::vector<std::size_t>> glyphsOf(_chars.size() - firstChar);
        float pen = 0.0f;
        std::vector<std::pair<std::size_t, float>> placed;  // shaped index, pen before it
        for (std::size_t k = 0; k < shaped.size(); ++k) {
            const Font::ShapedGlyph& g = shaped[k];
            const std::size_t cluster = std::min<std::size_t>(g.cluster, text.size());
            int owner = charAt[cluster];
            // A cluster pointing inside a character walks back to that character's first byte.
            for (std::size_t back = cluster; owner < 0 && back > 0; --back) owner = charAt[back - 1];
            if (owner < 0) owner = static_cast<int>(firstChar);
            UICharInfo& c = _chars[static_cast<std::size_t>(owner)];
            const float glyphSize = size * scaleAt(parsedOf[static_cast<std::size_t>(owner)]);
            if (c.position.x < 0.0f || pen < c.position.x) c.position.x = pen;
            c.advance += g.advance * glyphSize;
            glyphsOf[static_cast<std::size_t>(owner) - firstChar].push_back(k);
            placed.emplace_back(k, pen);
            pen += g.advance * glyphSize;
        }
        lineWidths.push_back(pen);
        for (std::size_t ci = firstChar; ci < _chars.size(); ++ci) {
            UICharInfo& c = _chars[ci];
            if (c.position.x < 0.0f) c.position.x = pen;  // a character merged into an earlier cluster
            const std::size_t at = c.sourceIndex;
            const char32_t cp = CodePoint(_text, at, c.byteLength);
            const auto& mine = glyphsOf[ci - firstChar];
            c.isVisible = !IsBlank(cp) && !mine.empty();
            if (!c.isVisible) continue;
            // visibleCount goes up with each entry of _glyphs, bold copies included. For "ab" in
            // bold with one glyph each, a starts at vertex 0 and b at 8.
            c.vertexIndex = 4 * visibleCount;
            const std::size_t parsedByte = parsedOf[ci];
            const int style = parsedByte < styleOf.size() ? styleOf[parsedByte] : 0;
            const float glyphSize = size * _styles[static_cast<std::size_t>(style)].scale;
            for (std::size_t k : mine) {
                const Font::ShapedGlyph& g = shaped[k];
                LaidGlyph laid;
                laid.face = g.face;
                laid.glyph = g.glyph;
                laid.pen = Vector2(placed[k].second + g.offsetX * glyphSize, g.offsetY * glyphSize);
                laid.owner = static_cast<int>(ci);
                laid.style = style;
                _glyphs.push_back(laid);
                ++visibleCount;
                // Bold without a bold face: the glyph again, a little to the right.
                if (_styles[static_cast<std::size_t>(style)].bold) {
                    // The copy shifts by 4% of the glyph size, 2 units at size 50. The advance is
                    // not widened, so bold text breaks and measures like plain text.
                    laid.pen.x += glyphSize * 0.04f;
                    _glyphs.push_back(laid);
                    ++visibleCount;
                }
            }
        }
    }
    _lineCount = static_cast<int>(lines.size());
    // There is always at least one line, so dereferencing the maximum is valid.
    _width = *std::max_element(lineWidths.begin(), lineWidths.end());
    // Each line's bottom below the top of the text.
    std::vector<float> lineBottom(lines.size());
    float below = 0.0f;
    // With a line height of 22 and scales 1 and 2, the bottoms are 22 and 66, and the total height
    // is 66.
    for (std::size_t l = 0; l < lines.size(); ++l) lineBottom[l] = below += lineHeight * lineScales[l];
    _height = below;
    // Place the lines in the rectangle by the alignment.
    const int a = static_cast<int>(_alignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    // Reordering the enum would break this.
    const int column = a % 3, row = a / 3;
    // y points up. In the middle row, text 40 high in a rectangle from 0 to 100 has its top at 70
    // and its bottom at 30.
    const float top = row == 0 ? r.YMax() : row == 1 ? r.y + (r.height + _height) * 0.5f : r.YMin() + _height;
    auto left = [&](int line) {
        const float w = lineWidths[static_cast<std::size_t>(line)];
        return column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.XMax() - w;
    };
    for (UICharInfo& c : _chars)
        c.position = Vector2(left(c.line) + c.position.x, top - lineBottom[static_cast<std::size_t>(c.line)]);
    // Must follow the loop above, because it uses each character's final y. The pens' x is still
    // relative to the line, so left is added here too.
    for (LaidGlyph& g : _glyphs) {
        const UICharInfo& c = _chars[static_cast<std::size_t>(g.owner)];
        // Uses the line's largest scale for all its glyphs, so that different sizes share one
        // baseline.
        const float baselineAboveBottom = -font->Descender() * size * lineScales[static_cast<std::size_t>(c.line)];
        g.pen = Vector2(left(c.line) + g.pen.x, c.position.y + baselineAboveBottom + g.pen.y);
    }
}

}  // namespace engine
