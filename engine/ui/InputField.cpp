/*
 * Keeps a line of UTF-8 text and edits it from typed input and keys. Activation subscribes Insert
 * to text input and deactivation ends that subscription, while OnFrame polls the editing keys.
 * Text from code goes through Set and typed text through Insert; both use Filter and the character
 * limit. The caret and the limit count characters but the string is indexed in bytes, so edits
 * convert through ByteAt. Each change reaches the text component before listeners hear of it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// UTF-8 bytes after the first of a sequence have the form 10xxxxxx. Counting the other bytes
// counts characters: "é" is two bytes but one character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }
}  // namespace

// The subscribed callback captures this, so it must not outlive the field. OnEndEdit is not fired
// here.
InputField::~InputField() { Input::StopTextInput(_typing); }

int InputField::Length() const {
    return static_cast<int>(std::count_if(_text.begin(), _text.end(), [](char c) { return !IsContinuation(c); }));
}

// Steps over whole sequences: in "aéxyb", character 2 starts at byte 3. A place past the end gives
// the text's size.
std::size_t InputField::ByteAt(int character) const {
    std::size_t i = 0;
    for (int n = 0; i < _text.size() && n < character; ++n) {
        ++i;
        while (i < _text.size() && IsContinuation(_text[i])) ++i;
    }
    return i;
}

std::string InputField::Filter(const std::string& in, std::size_t caretByte) const {
    std::string out;
    // Starts from the text already held, so typing cannot add a second point.
    bool hasPoint = _text.find('.') != std::string::npos;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '\n' || c == '\r' || c == '\t') continue;  // one line
        switch (_contentType) {
            case ContentType::Standard:
                out += c;
                break;
            case ContentType::Alphanumeric:
                // The cast matters: a negative char passed to isalnum or isdigit is undefined
                // behaviour.
                if (std::isalnum(static_cast<unsigned char>(c))) out += c;
                break;
            case ContentType::IntegerNumber:
            case ContentType::DecimalNumber:
                if (std::isdigit(static_cast<unsigned char>(c))) {
                    out += c;
                } else if (c == '-' && caretByte == 0 && out.empty() && (_text.empty() || _text[0] != '-')) {
                    // A minus is kept only as the first character put in at the very start, and
                    // only when the text does not begin with one.
                    out += c;
                } else if (c == '.' && _contentType == ContentType::DecimalNumber && !hasPoint) {
                    out += c;
                    hasPoint = true;
                }
                break;
        }
    }
    return out;
}

void InputField::Set(const std::string& text, bool notify) {
    // Copied first: text may be this field's own (SetText(GetText())), and the filter must see an empty field.
    const std::string in = text;
    const std::string old = std::exchange(_text, std::string());
    _text = Filter(in, 0);
    if (_characterLimit > 0 && Length() > _characterLimit) _text.resize(ByteAt(_characterLimit));
    // A shorter text can leave the caret past its end, so it is pulled back before listeners run.
    _caret = std::min(_caret, Length());
    if (Text* t = _textComponent.Get()) t->SetText(_text);
    if (notify && old != _text) _onValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(0, limit);
    // Runs the present text through the filter and the new limit; listeners are not told of a cut.
    Set(_text, false);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    if (text) text->SetText(_text);
}

void InputField::SetCaretPosition(int position) { _caret = std::clamp(position, 0, Length()); }

void InputField::Insert(const std::string& typed) {
    if (!_focused || _readOnly) return;
    std::string add = Filter(typed, ByteAt(_caret));
    // With the limit already reached, room is 0, nothing is added and no event fires.
    if (_characterLimit > 0) {
        // Cut at a character boundary so a limit never splits a UTF-8 sequence.
        int room = _characterLimit - Length();
        std::size_t cut = 0;
        for (; cut < add.size() && room > 0; --room) {
            ++cut;
            while (cut < add.size() && IsContinuation(add[cut])) ++cut;
        }
        add.resize(cut);
    }
    if (add.empty()) return;
    const int added =
            static_cast<int>(std::count_if(add.begin(), add.end(), [](char c) { return !IsContinuation(c); }));
    // The insertion byte must be taken before the caret moves past the new characters.
    _text.insert(ByteAt(_caret), add);
    _caret += added;
    if (Text* t = _textComponent.Get()) t->SetText(_text);
    _onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    // Set before the selection changes, so a nested activation returns at the guard above.
    _focused = true;
    _caret = Length();
    _typing = Input::OnTextInput().Subscribe([this](const std::string& typed) { Insert(typed); });
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != GetGameObject())
        es->SetSelectedGameObject(GetGameObject());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before OnEndEdit, so a listener sees the field unfocused and a second call does
    // nothing. The selection is left alone, which lets a later submit reopen the field.
    _focused = false;
    if (_typing) {
        Input::OnTextInput().Unsubscribe(_typing);
        _typing = 0;
    }
    _onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!_focused) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::OnDisabled() {
    DeactivateInputField();
    Selectable::OnDisabled();
}

void InputField::OnFrame() {
    if (!_focused) return;
    if (Input::GetKeyDown(KeyCode::Return)) {
        // Returning here keeps other keys pressed in the same frame from changing text whose edit
        // has ended.
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(_caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(_caret + 1);
    if (Input::GetKeyDown(KeyCode::Home)) _caret = 0;
    if (Input::GetKeyDown(KeyCode::End)) _caret = Length();
    // A read-only field still lets the caret move.
    if (_readOnly) return;
    // The caret checks keep both ranges inside the text; when both keys go down, backspace wins.
    const bool back = Input::GetKeyDown(KeyCode::Backspace) && _caret > 0;
    const bool del = Input::GetKeyDown(KeyCode::Delete) && _caret < Length();
    if (back || del) {
        const int from = back ? _caret - 1 : _caret;
        // Erases one whole character: backspace at caret 2 in "aéxyb" removes bytes 1 and 2, both
        // of "é".
        const std::size_t a = ByteAt(from), b = ByteAt(from + 1);
        _text.erase(a, b - a);
        _caret = from;
        if (Text* t = _textComponent.Get()) t->SetText(_text);
        _onValueChanged.Invoke(_text);
    }
}

}  // namespace engine
