#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
struct RecordFields;

class Font;
class Mesh;

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// What a line longer than the rectangle does.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

/// Layout of one visible character.
struct UICharInfo {
    std::size_t sourceIndex = 0;  ///< byte offset of the character in Text()
    std::size_t byteLength = 1;   ///< bytes of its UTF-8 sequence
    Vector2 position;             ///< lower-left corner, local units
    float advance = 0.0f;         ///< width, local units
    int line = 0;                 ///< line index from the top
    bool isVisible = false;       ///< drawn (not a blank); only visible characters have a quad in GetMesh()
    int vertexIndex = 0;          ///< first of its four quad vertices in GetMesh(), when visible
};

/// A run of text, shaped and drawn with a real font (Font::Default() unless one is set). Rich-text tags are stripped
/// for layout and applied to what they enclose: <b> (drawn emboldened), <i> (slanted), <color=#RRGGBB[AA]>, <color=#RGB[A]>
/// or a colour name (the glyphs' vertex colour, times the graphic's colour), <size=N> (N units) or <size=P%> (of the
/// enclosing size); <material=...> and <quad ...> are stripped and ignored. Tags nest; a closing tag ends the latest
/// open tag of its name, and tags left open run to the end. The font size is the em size in local units; lines are
/// FontSize()*LineSpacing() times the font's ascender-to-descender height apart (times the largest size on a line). Layout works
/// in the font's own units, so positions are the same at every resolution. Lines break at newlines and, with
/// HorizontalOverflow() Wrap, at spaces (or between CJK characters, or inside a word too long for a line) where a
/// line would outgrow the rectangle. Without a font every character is a cell half the font size wide drawn as a
/// box.
class Text : public Graphic {
public:
    Text() = default;
    /// The text as set, tags included.
    const std::string& GetText() const { return _text; }
    /// Sets the text.
    void SetText(std::string text);
    /// Font size, units.
    int FontSize() const { return _fontSize; }
    /// Sets the font size (at least 1).
    void SetFontSize(int size);
    /// Line height multiplier.
    float LineSpacing() const { return _lineSpacing; }
    /// Sets the line spacing.
    void SetLineSpacing(float spacing) {
        _lineSpacing = spacing;
        _dirty = true;
    }
    /// Whether tags are parsed.
    bool SupportRichText() const { return _richText; }
    /// Sets rich-text parsing.
    void SetSupportRichText(bool value) {
        _richText = value;
        _dirty = true;
    }
    /// Alignment in the rectangle.
    TextAnchor Alignment() const { return _alignment; }
    /// Sets the alignment.
    void SetAlignment(TextAnchor anchor) {
        _alignment = anchor;
        _dirty = true;
    }

    /// What lines longer than the rectangle do (Overflow by default).
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    /// Sets it.
    void SetHorizontalOverflow(HorizontalWrapMode mode) {
        _horizontalOverflow = mode;
        _dirty = true;
    }
    /// The font (the default font when none was set).
    std::shared_ptr<Font> GetFont() const;
    /// Sets the font (null: the default font).
    void SetFont(std::shared_ptr<Font> font);
    /// Number of lines of the layout.
    int LineCount() const;

    /// The text without tags.
    const std::string& ParsedText() const;
    /// Layout of every visible character (newlines excluded), in order.
    const std::vector<UICharInfo>& CharacterInfos() const;
    /// Width of the longest line, units.
    float PreferredWidth() const;
    /// Height of all lines, units.
    float PreferredHeight() const;

    /// Strips the tags of text (for callers that lay out elsewhere).
    static std::string StripRichText(const std::string& text);

    /// One quad per glyph of each visible character (lower-left, upper-left, upper-right, lower-right, local units;
    /// two for a glyph in bold) with its atlas coordinates and its vertex colour (white outside colour tags), rebuilt
    /// when the layout changes; callers may reshape its
    /// vertices until then. A character shown by several glyphs (or by one glyph with its neighbours, as in a
    /// ligature) owns them all from its vertexIndex.
    Mesh* GetMesh() const;
    /// Pixels per em the glyphs are rasterised at: the font size times the canvas scale factor (overlay canvases)
    /// or the font size, at least 16 (world canvases).
    int RasterPixelSize() const;
    /// Rebuilds the layout and the mesh now, dropping any reshaped vertices.
    void ForceMeshUpdate();
    /// Raised with the text after any text's content changed.
    static Event<Text&>& OnAnyTextChanged();

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    /// What the tags around a character ask for.
    struct Style {
        Color color = Color::White();
        float scale = 1.0f;  // of the font size
        bool bold = false;
        bool italic = false;
    };
    struct LaidGlyph {
        int face = 0;
        std::uint32_t glyph = 0;
        Vector2 pen;    // on the baseline, local units
        int owner = 0;  // index in _chars
        int style = 0;  // index in _styles
    };
    void Layout() const;
    void BuildMesh() const;
    std::string _text;
    int _fontSize = 14;
    float _lineSpacing = 1.0f;
    bool _richText = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Overflow;
    std::shared_ptr<Font> _font;
    mutable std::shared_ptr<Font> _laidFont;
    mutable std::vector<LaidGlyph> _glyphs;
    mutable std::vector<Style> _styles;  // distinct styles of the text; 0 is the plain one
    mutable int _lineCount = 1;
    mutable int _meshPixelSize = 0;
    mutable unsigned _meshAtlasGeneration = 0;
    mutable bool _dirty = true;
    mutable std::string _parsed;
    mutable std::vector<UICharInfo> _chars;
    mutable float _width = 0.0f;
    mutable float _height = 0.0f;
    mutable Rect _laidRect{0, 0, -1, -1};
    mutable std::shared_ptr<Mesh> _mesh;
    mutable unsigned _layoutVersion = 0;  // bumped by every real re-layout so the mesh follows it
    mutable unsigned _meshVersion = ~0u;
};

}  // namespace engine
