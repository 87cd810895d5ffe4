#include "engine/ui/Text.h"

#include "engine/ui/UiTestFixture.h"

namespace engine {
namespace {

TEST_F(UiTest, RichTextTagsAreStrippedForLayout) {
    Canvas* canvas = MakeCanvas(0);
    Text* text = Element<Text>(canvas->GetTransform(), "t", {400, 300}, {200, 40});
    text->SetFontSize(20);
    text->SetText("<b>Hi</b> <color=#ff0000>é</color>\n<size=30>ok</size> <notatag>");
    EXPECT_EQ(text->ParsedText(), "Hi é\nok <notatag>");
    const auto& chars = text->CharacterInfos();
    ASSERT_EQ(chars.size(), 16u);
    EXPECT_EQ(chars[0].sourceIndex, 3u);
    EXPECT_EQ(chars[3].byteLength, 2u);  // é is two bytes of UTF-8
    EXPECT_EQ(chars[4].line, 1);
    EXPECT_FLOAT_EQ(chars[1].position.x - chars[0].position.x, 10.0f);
    EXPECT_FLOAT_EQ(chars[0].position.x, -100.0f);    // upper-left aligned in a 200-wide rectangle
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 120.0f);  // the second line, with the unknown tag kept as text
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 40.0f);

    text->SetSupportRichText(false);
    EXPECT_EQ(text->ParsedText(), text->GetText());
    text->SetText("<b>unterminated");
    text->SetSupportRichText(true);
    EXPECT_EQ(text->ParsedText(), "unterminated");
    EXPECT_EQ(Text::StripRichText("a<i"), "a<i");
}

TEST_F(UiTest, TextAlignmentFollowsTheRectangle) {
    Canvas* canvas = MakeCanvas(0);
    Text* text = Element<Text>(canvas->GetTransform(), "t", {400, 300}, {100, 100});
    text->SetFontSize(10);
    text->SetText("abcd");
    text->SetAlignment(TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(text->CharacterInfos()[0].position.x, -10.0f);
    EXPECT_FLOAT_EQ(text->CharacterInfos()[0].position.y, -5.0f);
    text->GetRectTransform()->SetSizeDelta({200, 100});
    EXPECT_FLOAT_EQ(text->CharacterInfos()[0].position.x, -10.0f);
    text->SetAlignment(TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(text->CharacterInfos()[3].position.x, 95.0f);
    EXPECT_FLOAT_EQ(text->CharacterInfos()[3].position.y, -50.0f);
}

}  // namespace
}  // namespace engine
