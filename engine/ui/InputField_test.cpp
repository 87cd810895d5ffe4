/*
 * Drives the field through simulated pointer, key and text input, running a frame after each so
 * the field can react. The tests cover a full edit from click to enter, setting a field to its own
 * text, and losing focus to a press elsewhere. Expected strings depend on the limit, the filter
 * and the caret together.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Text.h"
#include "testing/UiTestFixture.h"

namespace engine {
namespace {

TEST_F(UiTest, InputFieldFocusTypingCaretAndEndEdit) {
    Canvas* canvas = MakeCanvas(0);
    InputField* field = Element<InputField>(canvas->GetTransform(), "field", {400, 300}, {200, 30});
    // The raycaster hits graphics only and the field is not one, so the image gives the click a
    // target.
    field->GetGameObject()->AddComponent<Image>();
    Text* shown = Element<Text>(field->GetTransform(), "text", {100, 15}, {200, 30});
    // The text lies over the image and would otherwise take the hit itself.
    shown->SetRaycastTarget(false);
    field->SetTextComponent(shown);
    field->SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    field->OnValueChanged().AddListener([&](std::string t) { changes.push_back(t); });
    field->OnEndEdit().AddListener([&](std::string t) { ends.push_back(t); });

    InputTestDevice::TypeText("ignored");
    Frame();
    EXPECT_EQ(field->GetText(), "") << "no focus, no typing";

    Press({400, 300});
    Release();
    ASSERT_TRUE(field->IsFocused());
    InputTestDevice::TypeText("ab");
    Frame();
    InputTestDevice::PressKey(KeyCode::LeftArrow);
    Frame();
    InputTestDevice::ReleaseKey(KeyCode::LeftArrow);
    InputTestDevice::TypeText("éxyz");  // cut to the limit at a character boundary
    Frame();
    // The limit of 5 leaves room for three characters beside "ab", so "z" is dropped. The caret
    // goes from 1 to 4.
    EXPECT_EQ(field->GetText(), "aéxyb");
    EXPECT_EQ(field->CaretPosition(), 4);
    EXPECT_EQ(shown->GetText(), "aéxyb");
    InputTestDevice::PressKey(KeyCode::Home);
    Frame();
    InputTestDevice::ReleaseKey(KeyCode::Home);
    InputTestDevice::PressKey(KeyCode::Delete);
    Frame();
    InputTestDevice::ReleaseKey(KeyCode::Delete);
    // A second press is needed for the second character; it removes both bytes of "é".
    InputTestDevice::PressKey(KeyCode::Delete);
    Frame();
    EXPECT_EQ(field->GetText(), "xyb");
    InputTestDevice::PressKey(KeyCode::Return);
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"xyb"}));
    EXPECT_EQ(changes.back(), "xyb");

    field->SetContentType(InputField::ContentType::DecimalNumber);
    field->SetTextWithoutNotify("-1.2.3a4");
    // The filter drops the second point and the letter, giving "-1.234", and the limit of 5 still
    // set from above cuts the "4".
    EXPECT_EQ(field->GetText(), "-1.23");
}

TEST_F(UiTest, InputFieldSetToItsOwnTextKeepsIt) {
    InputField* field = GameObject::Create("field")->AddComponent<InputField>();
    field->SetContentType(InputField::ContentType::DecimalNumber);
    field->SetText("-1.5");
    // Filtered against the old text, the minus and the point would count as duplicates and leave
    // "15".
    field->SetText(field->GetText());
    field->SetTextWithoutNotify(field->GetText());
    EXPECT_EQ(field->GetText(), "-1.5") << "the field's own text goes through the filter as new text";
}

TEST_F(UiTest, InputFieldLosesFocusWhenPressingElsewhere) {
    Canvas* canvas = MakeCanvas(0);
    InputField* field = Element<InputField>(canvas->GetTransform(), "field", {400, 300}, {200, 30});
    field->GetGameObject()->AddComponent<Image>();
    int ends = 0;
    field->OnEndEdit().AddListener([&](std::string) { ++ends; });
    field->ActivateInputField();
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), field->GetGameObject());
    Press({10, 10});
    Release();
    EXPECT_FALSE(field->IsFocused());
    // One press elsewhere must end the edit once, however many paths lead to deactivation.
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace engine
