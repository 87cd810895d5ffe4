#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
struct RecordFields;

class Text;

/// A one-line text entry: a click focuses it; typed text goes in at the caret; backspace, delete, arrows, home and
/// end edit; enter (or losing focus) ends the edit.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// What characters are accepted.
    enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4 };

    InputField() = default;
    ~InputField() override;
    /// The text.
    const std::string& GetText() const { return _text; }
    /// Sets the text (filtered and cut to the limit), firing OnValueChanged when it changes.
    void SetText(const std::string& text) { Set(text, true); }
    /// Sets the text without firing OnValueChanged.
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    /// Most characters (0: no limit).
    int CharacterLimit() const { return _characterLimit; }
    /// Sets the limit (the text is cut to it).
    void SetCharacterLimit(int limit);
    /// Accepted characters.
    ContentType GetContentType() const { return _contentType; }
    /// Sets the accepted characters.
    void SetContentType(ContentType type) { _contentType = type; }
    /// No editing when true.
    bool ReadOnly() const { return _readOnly; }
    /// Sets read-only.
    void SetReadOnly(bool value) { _readOnly = value; }
    /// Text component that shows the text (null: none).
    void SetTextComponent(Text* text);
    /// Caret place, in characters from the start.
    int CaretPosition() const { return _caret; }
    /// Moves the caret (clamped).
    void SetCaretPosition(int position);
    /// True while typing goes here.
    bool IsFocused() const { return _focused; }
    /// Takes the keyboard focus.
    void ActivateInputField();
    /// Drops the focus, firing OnEndEdit.
    void DeactivateInputField();

    /// Fired with the text after each change.
    SerializedEvent<std::string>& OnValueChanged() { return _onValueChanged; }
    /// Fired with the text when editing ends.
    SerializedEvent<std::string>& OnEndEdit() { return _onEndEdit; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    void Set(const std::string& text, bool notify);
    void Insert(const std::string& typed);
    std::string Filter(const std::string& in, std::size_t caretByte) const;
    std::size_t ByteAt(int character) const;
    int Length() const;
    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    bool _readOnly = false;
    Ref<Text> _textComponent;
    int _caret = 0;
    bool _focused = false;
    SubscriptionId _typing = 0;
    SerializedEvent<std::string> _onValueChanged;
    SerializedEvent<std::string> _onEndEdit;
};

}  // namespace engine
