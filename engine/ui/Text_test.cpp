#include "engine/ui/Text.h"

#include <set>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "testing/UiTestFixture.h"

namespace engine {
namespace {

// Layout with the fallback font (fixed cells half the font size wide, lines one font size tall), so positions are
// exact numbers.
class TextLayoutTest : public UiTest {
protected:
    Text* MakeText(Vector2 centre, Vector2 size, int fontSize, std::string content) {
        Text* text = Element<Text>(MakeCanvas(0)->GetTransform(), "t", centre, size);
        text->SetFont(Font::Fallback());
        text->SetFontSize(fontSize);
        text->SetText(std::move(content));
        return text;
    }
};

TEST_F(TextLayoutTest, RichTextTagsAreStrippedForLayout) {
    Text* text =
            MakeText({400, 300}, {200, 40}, 20, "<b>Hi</b> <color=#ff0000>é</color>\n<size=30>ok</size> <notatag>");
    EXPECT_EQ(text->ParsedText(), "Hi é\nok <notatag>");
    const auto& chars = text->CharacterInfos();
    ASSERT_EQ(chars.size(), 16u);
    EXPECT_EQ(chars[0].sourceIndex, 3u);
    EXPECT_EQ(chars[3].byteLength, 2u);  // é is two bytes of UTF-8
    EXPECT_EQ(chars[4].line, 1);
    EXPECT_FLOAT_EQ(chars[1].position.x - chars[0].position.x, 10.0f);
    EXPECT_FLOAT_EQ(chars[0].position.x, -100.0f);    // upper-left aligned in a 200-wide rectangle
    // The second line: "ok" at size 30 (cells 15 wide), then the unknown tag kept as text at size 20.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 130.0f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 50.0f);  // a line of 20, then one as tall as its largest size, 30

    text->SetSupportRichText(false);
    EXPECT_EQ(text->ParsedText(), text->GetText());
    text->SetText("<b>unterminated");
    text->SetSupportRichText(true);
    EXPECT_EQ(text->ParsedText(), "unterminated");
    EXPECT_EQ(Text::StripRichText("a<i"), "a<i");
}

TEST_F(TextLayoutTest, RichTextTagsColourEmboldenSlantAndSizeWhatTheyEnclose) {
    // Colours are vertex colours, one per quad corner; bold draws each glyph twice; a closing tag ends the latest
    // open tag of its name, and a bad value keeps the enclosing style.
    Text* text = MakeText({400, 300}, {400, 40}, 20,
                          "a<color=red>b<b>c</b><color=#00ff0080>d</color><color=nonsense>e</color></color>"
                          "<i>f</i><size=50%>g<size=200%>h</size></size><color=#0000FF>i");
    EXPECT_EQ(text->ParsedText(), "abcdefghi");
    const Mesh* mesh = text->GetMesh();
    const auto& colors = mesh->Colors();
    const auto& chars = text->CharacterInfos();
    ASSERT_EQ(chars.size(), 9u);
    auto colorOf = [&](std::size_t c) { return colors[static_cast<std::size_t>(chars[c].vertexIndex)]; };
    const Color red(1, 0, 0, 1);
    EXPECT_EQ(colorOf(0), Color::White());
    EXPECT_EQ(colorOf(1), red);
    EXPECT_EQ(colorOf(2), red);
    EXPECT_EQ(chars[3].vertexIndex - chars[2].vertexIndex, 8);  // c is bold: two quads
    EXPECT_EQ(colorOf(3), Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_EQ(colorOf(4), red);  // an unknown colour name keeps the enclosing colour
    EXPECT_EQ(colorOf(5), Color::White());
    EXPECT_EQ(colorOf(8), Color(0, 0, 1, 1));  // left open: runs to the end
    EXPECT_EQ(mesh->Vertices().size(), 4u * 10u);
    // f is slanted: its top edge sits to the right of its bottom edge.
    const auto& v = mesh->Vertices();
    const auto f = static_cast<std::size_t>(chars[5].vertexIndex);
    EXPECT_GT(v[f + 1].x, v[f].x);
    // g at half size, h at twice that (the font size again), the rest at the font size.
    EXPECT_FLOAT_EQ(chars[6].advance, 5.0f);
    EXPECT_FLOAT_EQ(chars[7].advance, 10.0f);
    EXPECT_FLOAT_EQ(chars[8].advance, 10.0f);
}

TEST_F(TextLayoutTest, AlignmentFollowsTheRectangle) {
    Text* text = MakeText({400, 300}, {100, 100}, 10, "abcd");
    text->SetAlignment(TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(text->CharacterInfos()[0].position.x, -10.0f);
    EXPECT_FLOAT_EQ(text->CharacterInfos()[0].position.y, -5.0f);
    text->GetRectTransform()->SetSizeDelta({200, 100});
    EXPECT_FLOAT_EQ(text->CharacterInfos()[0].position.x, -10.0f);
    text->SetAlignment(TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(text->CharacterInfos()[3].position.x, 95.0f);
    EXPECT_FLOAT_EQ(text->CharacterInfos()[3].position.y, -50.0f);
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesInsideLongWordsAndNotWithoutWrap) {
    // Cells are 10 wide: 100 units hold ten characters.
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
            {"short", {"short"}},
            {"hello world again", {"hello", "world", "again"}},
            {"one two three four", {"one two", "three four"}},
            {"abcdefghijklmnop", {"abcdefghij", "klmnop"}},
            {"ab   cdefghijkl", {"ab", "cdefghijkl"}},  // the blanks at the break belong to no line
            {"first\nsecond line here", {"first", "second", "line here"}},
            {"你好你好你好你好你好你好", {"你好你好你好你好你好", "你好"}},  // CJK breaks between characters
    };
    for (const Case& c : cases) {
        Text* text = MakeText({400, 300}, {100, 200}, 20, c.text);
        text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        std::vector<std::string> lines(static_cast<std::size_t>(text->LineCount()));
        for (const UICharInfo& ch : text->CharacterInfos())
            lines[static_cast<std::size_t>(ch.line)] += text->GetText().substr(ch.sourceIndex, ch.byteLength);
        EXPECT_EQ(lines, c.lines) << c.text;
        for (const UICharInfo& ch : text->CharacterInfos()) {
            if (!ch.isVisible) continue;
            EXPECT_LE(ch.position.x + ch.advance, 50.0f + 1e-3f) << c.text;
        }
        text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        EXPECT_EQ(text->LineCount(), 1 + static_cast<int>(std::string(c.text).find('\n') != std::string::npos))
                << c.text;
    }
}

TEST_F(TextLayoutTest, FallbackFontDrawsABoxPerVisibleCharacter) {
    Text* text = MakeText({400, 300}, {200, 40}, 20, "a b");
    Mesh* mesh = text->GetMesh();
    ASSERT_EQ(mesh->Vertices().size(), 8u);  // the space has no quad
    EXPECT_EQ(text->CharacterInfos()[2].vertexIndex, 4);
    const Vector3 lowerLeft = mesh->Vertices()[0], upperRight = mesh->Vertices()[2];
    EXPECT_GT(upperRight.x - lowerLeft.x, 4.0f);
    EXPECT_GT(upperRight.y - lowerLeft.y, 10.0f);
    EXPECT_EQ(mesh->UV().size(), mesh->Vertices().size());
}

// The default font: faces from the system font packages.
class DefaultFontTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        font = Font::Default();
        if (font->IsFallback()) GTEST_SKIP() << "no font files installed (scripts/setup.sh installs them)";
    }
    std::shared_ptr<Font> font;
};

TEST_F(DefaultFontTest, EveryLanguageOfTheLocalisationTableHasItsGlyphs) {
    const char32_t* samples[] = {
            U"Hello, Größe façade ñandú İstanbul ğüş",  // English, German, French, Spanish, Portuguese, Turkish
            U"Привет, мир",                             // Russian
            U"مرحبا بالعالم",                           // Arabic
            U"こんにちは、カタカナ",                    // Japanese
            U"안녕하세요",                              // Korean
            U"你好世界 繁體中文",                       // Chinese, simplified and traditional
            U"नमस्ते दुनिया",                              // Hindi
            U"0123456789 %+-★",
    };
    for (const char32_t* sample : samples)
        for (const char32_t* c = sample; *c; ++c)
            EXPECT_TRUE(font->HasCharacter(*c)) << "U+" << std::hex << static_cast<unsigned>(*c);
    // Every sample shapes to glyphs the faces have (glyph 0 is the missing-glyph box).
    for (const char* text : {"Größe", "Привет", "مرحبا", "こんにちは", "안녕", "繁體中文", "नमस्ते"})
        for (const Font::ShapedGlyph& g : font->Shape(text)) EXPECT_NE(g.glyph, 0u) << text;
}

TEST_F(DefaultFontTest, ShapingJoinsArabicReordersDevanagariAndKernsLatin) {
    // Lam followed by alef becomes one ligature glyph; the run is right to left.
    const auto lamAlef = font->Shape("لا");
    ASSERT_EQ(lamAlef.size(), 1u);
    EXPECT_TRUE(lamAlef[0].rightToLeft);
    // Arabic letters take their joined forms: the initial beh differs from the isolated one.
    EXPECT_NE(font->Shape("ب")[0].glyph, font->Shape("بب")[1].glyph);
    // The Devanagari vowel sign i is drawn before the consonant it follows in the text.
    const auto ki = font->Shape("कि");
    ASSERT_EQ(ki.size(), 2u);
    const std::uint32_t ka = font->Shape("क")[0].glyph;
    EXPECT_NE(ki[0].glyph, ka);
    EXPECT_EQ(ki[1].glyph, ka);
    // Latin advances are proportional: "i" is narrower than "W".
    EXPECT_LT(font->Shape("i")[0].advance, font->Shape("W")[0].advance);
    // Characters no face has still shape, to the missing-glyph box of the first face.
    const auto missing = font->Shape("\xF0\x9F\xAB\x80");  // U+1FAC0
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].glyph, 0u);
    EXPECT_EQ(missing[0].face, 0);
}

TEST_F(DefaultFontTest, TextLaysOutShapedGlyphsIntoTheAtlas) {
    Text* text = Element<Text>(MakeCanvas(0)->GetTransform(), "t", {400, 300}, {400, 100});
    text->SetFontSize(32);
    text->SetText("Wi مرحبا 你好 नमस्ते");
    const auto& chars = text->CharacterInfos();
    // "W" is wider than "i"; a character's advance is its glyphs'.
    EXPECT_GT(chars[0].advance, chars[1].advance);
    EXPECT_NEAR(chars[1].position.x, chars[0].position.x + chars[0].advance, 1e-3f);
    Mesh* mesh = text->GetMesh();
    ASSERT_FALSE(mesh->Vertices().empty());
    EXPECT_EQ(mesh->Vertices().size() % 4, 0u);
    // Every glyph quad samples inside the atlas and the atlas holds coverage.
    std::set<std::pair<float, float>> distinct;
    for (const Vector2& uv : mesh->UV()) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
        distinct.insert({uv.x, uv.y});
    }
    EXPECT_GT(distinct.size(), 20u);
    const auto atlas = text->GetFont()->Atlas();
    int covered = 0;
    for (int y = 0; y < atlas->Height(); y += 2)
        for (int x = 0; x < atlas->Width(); x += 2) covered += atlas->GetPixel(x, y).a > 0.5f;
    EXPECT_GT(covered, 100);
    // The glyphs stand on a common baseline inside the line.
    EXPECT_GT(mesh->Vertices()[1].y, mesh->Vertices()[0].y);
    EXPECT_LE(mesh->Vertices()[1].y, 50.0f + 1e-3f);
}

TEST(Font, MissingFilesGiveTheFallbackWithTheReason) {
    std::string error;
    auto font = Font::Load({"/nonexistent/NoSuchFont.ttf"}, error);
    EXPECT_TRUE(font->IsFallback());
    EXPECT_NE(error.find("NoSuchFont.ttf"), std::string::npos);
    EXPECT_FALSE(font->HasCharacter(U'a'));
    EXPECT_EQ(font->Shape("ab").size(), 2u);
    EXPECT_TRUE(Font::FindFile("NoSuchFont.ttf").empty());
}

}  // namespace
}  // namespace engine
