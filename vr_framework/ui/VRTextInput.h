#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
}

namespace Voq {

class VRKeyboard;

/// On a text field: shows the headset keyboard (and attaches it) when the field gains focus, and optionally hides
/// it when the focus goes.
class VRTextInput : public engine::MonoBehaviour {
public:
    bool ActivateKeyboardOnSelect = true;
    bool DeactivateKeyboardOnDeselect = false;
    engine::Ref<VRKeyboard> AttachedKeyboard;

    void OnCreated() override;
    void OnFrame() override;
    virtual void OnInputSelect();
    virtual void OnInputDeselect();

    ENGINE_FIELDS(VRTextInput, ActivateKeyboardOnSelect, DeactivateKeyboardOnDeselect, AttachedKeyboard)

protected:
    engine::Ref<engine::InputField> thisInputField;
    bool isFocused = false;
    bool wasFocused = false;
};

}  // namespace Voq
