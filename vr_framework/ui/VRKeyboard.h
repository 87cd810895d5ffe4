#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class InputField;
}

namespace Voq {

class VRKeyboardKey;

/// A world-space keyboard that types into an attached text field. Each key sends its text; "space", "backspace",
/// "enter" and "shift" (in any letter case) are special, every other text is typed as it stands: at the caret when
/// the field has focus and the caret is inside the text, else at the end. The caret moves at the end of the frame.
class VRKeyboard : public engine::MonoBehaviour {
public:
    engine::Ref<engine::InputField> AttachedInputField;
    bool UseShift = false;
    std::shared_ptr<engine::AudioClip> KeyPressSound;
    std::vector<engine::Ref<VRKeyboardKey>> KeyboardKeys;

    /// Edits the attached field with the key; without one, logs the key.
    void PressKey(const std::string& key);
    void AttachToInputField(engine::InputField* field);
    /// Flips UseShift and every listed key's shift.
    void ToggleShift();
    /// Moves the caret one place right or left at the end of the frame.
    void MoveCaretUp();
    void MoveCaretBack();
    virtual void PlayClickSound();

    void OnCreated() override;

    ENGINE_FIELDS(VRKeyboard, AttachedInputField, UseShift, KeyPressSound)

protected:
    void UpdateInputField(std::string key);

private:
    engine::Routine MoveCaret(int by);
};

}  // namespace Voq
