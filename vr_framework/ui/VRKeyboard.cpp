/*
 * Edits the attached field's text one key at a time. PressKey hands the key to UpdateInputField,
 * which changes the text at the caret or the end, writes it back and starts a coroutine that moves
 * the caret once the frame ends. The keys hold their own shift state, so ToggleShift passes the
 * flip on to those collected in OnCreated.
 */
#include "vr_framework/ui/VRKeyboard.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/io/Utf8.h"
#include "engine/routine/Wait.h"
#include "engine/ui/InputField.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_framework/ui/VRKeyboardKey.h"

namespace Voq {

namespace {
std::string Lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for negative values, which bytes of
    // non-ASCII text can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

void VRKeyboard::OnCreated() {
    KeyboardKeys.clear();
    for (VRKeyboardKey* key : GetComponentsInChildren<VRKeyboardKey>(true)) KeyboardKeys.emplace_back(key);
}

void VRKeyboard::PressKey(const std::string& key) {
    if (AttachedInputField)
        UpdateInputField(key);
    else
        engine::Log::Info("Pressed Key : " + key);
}

void VRKeyboard::UpdateInputField(std::string key) {
    engine::InputField* field = AttachedInputField.Get();
    // Working on code points lets the caret count characters, so a backspace removes a whole "é"
    // and not one of its two bytes.
    std::u32string text = engine::Utf8::Decode(field->GetText());
    const int caret = std::clamp(field->CaretPosition(), 0, static_cast<int>(text.size()));
    // False for a caret at the very end as well as for a field without focus; typed text is then
    // appended.
    const bool inside = field->IsFocused() && caret != static_cast<int>(text.size());
    const std::string lower = Lower(key);
    if (lower == "space") key = " ";
    if (lower == "backspace") {
        if (caret == 0) {
            // Nothing stands before the caret, so only the sound plays; text and focus are left as
            // they are.
            PlayClickSound();
            return;
        }
        text.erase(static_cast<std::size_t>(caret - 1), 1);
        if (inside) MoveCaretBack();
    } else if (lower == "enter") {
    } else if (lower == "shift") {
        ToggleShift();
    } else {
        const std::u32string typed = engine::Utf8::Decode(key);
        text.insert(inside ? static_cast<std::size_t>(caret) : text.size(), typed);
        MoveCaretUp();
    }
    field->SetText(engine::Utf8::Encode(text));
    PlayClickSound();
    if (!field->IsFocused()) field->ActivateInputField();
}

void VRKeyboard::AttachToInputField(engine::InputField* field) { AttachedInputField = field; }

void VRKeyboard::ToggleShift() {
    UseShift = !UseShift;
    for (const auto& ref : KeyboardKeys)
        if (VRKeyboardKey* key = ref.Get()) key->ToggleShift();
}

engine::Routine VRKeyboard::MoveCaret(int by) {
    co_await engine::Wait::EndOfFrame();
    // Looked up again after the wait, since the field may have been detached or replaced
    // meanwhile.
    if (engine::InputField* field = AttachedInputField.Get()) {
        field->SetCaretPosition(field->CaretPosition() + by);
        // Writes the same text back without raising a second change event.
        field->SetTextWithoutNotify(field->GetText());
    }
}

void VRKeyboard::MoveCaretUp() { StartCoroutine(MoveCaret(1)); }

void VRKeyboard::MoveCaretBack() { StartCoroutine(MoveCaret(-1)); }

void VRKeyboard::PlayClickSound() {
    if (KeyPressSound)
        VRUtils::Instance()->PlaySpatialClipAt(KeyPressSound, GetTransform()->Position(), 1.0f, 0.5f, 0.0f);
}

}  // namespace Voq
