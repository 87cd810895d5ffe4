/*
 * Drives the keyboard both through PressKey and through clicks on its keys, and checks the field's
 * text, caret, focus and the key labels. The fixture attaches a field to a keyboard with two keys,
 * one with a shifted text and one without. Tests that type call Step after a key, because the
 * caret moves only at the end of the frame. The last test adds a VRTextInput to show how focus
 * shows, attaches and hides the keyboard.
 */
#include "vr_framework/ui/VRKeyboard.h"

#include <gtest/gtest.h>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"
#include "vr_framework/ui/VRKeyboardKey.h"
#include "vr_framework/ui/VRTextInput.h"

namespace Voq {
namespace {

// Counts the click sounds in place of playing them, so the tests need neither a clip nor VRUtils.
class CountingKeyboard : public VRKeyboard {
public:
    int clicks = 0;
    void PlayClickSound() override { ++clicks; }
};

class VRKeyboardTest : public engine::test::EngineFixture {
protected:
    VRKeyboardTest() {
        engine::ConstructionScope scope;
        fieldObject = engine::GameObject::Create("Field");
        field = fieldObject->AddComponent<engine::InputField>();
        keyboardObject = engine::GameObject::Create("Keyboard");
        keyboard = keyboardObject->AddComponent<CountingKeyboard>();
        keyboard->AttachToInputField(field);
        shiftKey = MakeKey("q", "Q");
        bareKey = MakeKey("1", "");
    }
    VRKeyboardKey* MakeKey(const char* code, const char* shifted) {
        // Made below the keyboard's object, because a key finds its keyboard among its parents and
        // the keyboard finds its keys among its children.
        auto* o = engine::GameObject::Create(code, keyboardObject->GetTransform());
        o->AddComponent<engine::Button>();
        auto* label = engine::GameObject::Create("Label", o->GetTransform())->AddComponent<engine::Text>();
        label->SetText(code);
        auto* key = o->AddComponent<VRKeyboardKey>();
        key->Keycode = code;
        key->KeycodeShift = shifted;
        return key;
    }
    static std::string Label(VRKeyboardKey* key) { return key->GetComponentInChildren<engine::Text>()->GetText(); }
    engine::GameObject* fieldObject = nullptr;
    engine::InputField* field = nullptr;
    engine::GameObject* keyboardObject = nullptr;
    CountingKeyboard* keyboard = nullptr;
    VRKeyboardKey* shiftKey = nullptr;
    VRKeyboardKey* bareKey = nullptr;
};

TEST_F(VRKeyboardTest, KeysEditTheFieldAtTheCaret) {
    struct Case {
        const char* text;
        int caret;  // -1: the field has no focus
        const char* key;
        const char* expected;
        int caretAfter;
    };
    // "\xc3\xa9" is "é" in UTF-8: two bytes but one caret place. In the last case a backspace at
    // caret 2 of "été" therefore removes the "t" and leaves "éé" with the caret at 1. The mixed
    // letter cases show that special keys match in any case.
    const Case cases[] = {
            {"abc", 2, "x", "abxc", 3},
            {"abc", 2, "backspace", "ac", 1},
            {"abc", 0, "BackSpace", "abc", 0},
            {"abc", -1, "x", "abcx", 4},
            {"ab", 2, "SPACE", "ab ", 3},
            {"ab", 1, "Space", "a b", 2},
            {"abc", 1, "Enter", "abc", 1},
            {"", 0, "\xc3\xa9", "\xc3\xa9", 1},
            {"\xc3\xa9t\xc3\xa9", 2, "backspace", "\xc3\xa9\xc3\xa9", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key);
        // The previous case left the field focused, so focus is dropped first; otherwise the case
        // with caret -1 would not test an unfocused field.
        field->DeactivateInputField();
        field->SetText(c.text);
        if (c.caret >= 0) {
            field->ActivateInputField();
            field->SetCaretPosition(c.caret);
        }
        const int clicksBefore = keyboard->clicks;
        keyboard->PressKey(c.key);
        // Lets the coroutine started by the key move the caret before it is checked.
        Step();
        EXPECT_EQ(field->GetText(), c.expected);
        EXPECT_EQ(field->CaretPosition(), c.caretAfter);
        EXPECT_TRUE(field->IsFocused()) << "typing focuses the field";
        EXPECT_EQ(keyboard->clicks, clicksBefore + 1) << "every key clicks, even a backspace at the start";
    }
}

TEST_F(VRKeyboardTest, ShiftSwitchesKeysThatHaveAShiftedText) {
    field->SetText("");
    // One key a frame, as hands press them: the caret moves at the end of each frame.
    shiftKey->GetComponent<engine::Button>()->OnClick().Invoke();
    Step();
    // Goes through the attached field like any other key, yet the final text "qQ1" shows that the
    // word itself is not typed.
    keyboard->PressKey("shift");
    EXPECT_TRUE(keyboard->UseShift);
    EXPECT_EQ(Label(shiftKey), "Q");
    EXPECT_EQ(Label(bareKey), "1") << "no shifted text: the key shows and types its own";
    shiftKey->GetComponent<engine::Button>()->OnClick().Invoke();
    Step();
    bareKey->GetComponent<engine::Button>()->OnClick().Invoke();
    Step();
    EXPECT_EQ(field->GetText(), "qQ1");
    keyboard->ToggleShift();
    EXPECT_EQ(Label(shiftKey), "q");
}

TEST_F(VRKeyboardTest, WithoutAFieldKeysAreLogged) {
    keyboard->AttachedInputField.Reset();
    keyboard->PressKey("a");
    EXPECT_TRUE(Logs().Contains("Pressed Key : a"));
    // Has no parent and so no keyboard, which sends OnKeyHit to its logging branch.
    auto* stray = engine::GameObject::Create("Stray")->AddComponent<VRKeyboardKey>();
    stray->OnKeyHit("b");
    EXPECT_TRUE(Logs().Contains("Pressed key b, but no keyboard was found"));
}

TEST_F(VRKeyboardTest, FocusShowsTheKeyboardOnce) {
    // Hidden first, because gaining focus does nothing while the keyboard is already active.
    keyboardObject->SetActive(false);
    VRTextInput* input = nullptr;
    engine::InputField* other = nullptr;
    {
        engine::ConstructionScope scope;
        input = fieldObject->AddComponent<VRTextInput>();
        input->AttachedKeyboard = keyboard;
        input->DeactivateKeyboardOnDeselect = true;
        other = engine::GameObject::Create("Other")->AddComponent<engine::InputField>();
    }
    // Pointed at another field beforehand, so that the check below can only pass if gaining focus
    // attached this one.
    keyboard->AttachToInputField(other);
    field->ActivateInputField();
    Step();
    EXPECT_TRUE(keyboardObject->ActiveSelf());
    EXPECT_EQ(keyboard->AttachedInputField.Get(), field);
    // Selected again while the keyboard is already shown: it stays attached where it is.
    keyboard->AttachToInputField(other);
    // The keyboard is active when the focus goes, so the next frame takes the hiding branch.
    field->DeactivateInputField();
    keyboardObject->SetActive(true);
    Step();
    EXPECT_FALSE(keyboardObject->ActiveSelf()) << "hidden on losing focus when so set";
    // Shown by hand before the focus returns: OnInputSelect then leaves early and the keyboard
    // keeps the other field.
    keyboardObject->SetActive(true);
    field->ActivateInputField();
    Step();
    EXPECT_EQ(keyboard->AttachedInputField.Get(), other);
}

}  // namespace
}  // namespace Voq
