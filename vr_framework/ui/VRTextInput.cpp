/*
 * Polls the field's focus each frame and acts only when it changes: gaining it calls
 * OnInputSelect, losing it OnInputDeselect. Both work on the attached keyboard's object, and
 * OnCreated already attaches the field once up front.
 */
#include "vr_framework/ui/VRTextInput.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "vr_framework/ui/VRKeyboard.h"

namespace Voq {

void VRTextInput::OnCreated() {
    thisInputField = GetComponent<engine::InputField>();
    if (thisInputField && AttachedKeyboard) AttachedKeyboard->AttachToInputField(thisInputField.Get());
}

void VRTextInput::OnFrame() {
    engine::InputField* field = thisInputField.Get();
    isFocused = field && field->IsFocused();
    if (isFocused && !wasFocused) OnInputSelect();
    if (!isFocused && wasFocused) OnInputDeselect();
    // Stored last, so that one change of focus leads to one call.
    wasFocused = isFocused;
}

void VRTextInput::OnInputSelect() {
    VRKeyboard* keyboard = AttachedKeyboard.Get();
    // A keyboard that is already visible stays attached to its present field, even if that is
    // another one.
    if (!ActivateKeyboardOnSelect || !keyboard || keyboard->GetGameObject()->ActiveInHierarchy()) return;
    keyboard->GetGameObject()->SetActive(true);
    keyboard->AttachToInputField(thisInputField.Get());
}

void VRTextInput::OnInputDeselect() {
    VRKeyboard* keyboard = AttachedKeyboard.Get();
    if (DeactivateKeyboardOnDeselect && keyboard && keyboard->GetGameObject()->ActiveInHierarchy())
        keyboard->GetGameObject()->SetActive(false);
}

}  // namespace Voq
