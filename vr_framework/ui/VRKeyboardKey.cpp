/*
 * Connects a UI button to the keyboard above it. OnCreated looks up button, label and keyboard and
 * subscribes to the click; a click picks the text for the present shift state and passes it to
 * PressKey, or just logs it when there is no keyboard.
 */
#include "vr_framework/ui/VRKeyboardKey.h"

#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vr_framework/ui/VRKeyboard.h"

namespace Voq {

void VRKeyboardKey::OnCreated() {
    thisButton = GetComponent<engine::Button>();
    thisButtonText = GetComponentInChildren<engine::Text>(true);
    if (engine::Button* button = thisButton.Get()) _click = button->OnClick().AddListener([this] { OnKeyHit(); });
    vrKeyboard = GetComponentInParent<VRKeyboard>(true);
}

void VRKeyboardKey::OnDestroyed() {
    // The listener captures this, so it must be removed before the key is gone.
    if (engine::Button* button = thisButton.Get()) button->OnClick().RemoveListener(_click);
}

void VRKeyboardKey::ToggleShift() {
    UseShiftKey = !UseShiftKey;
    if (engine::Text* label = thisButtonText.Get())
        label->SetText(UseShiftKey && !KeycodeShift.empty() ? KeycodeShift : Keycode);
}

void VRKeyboardKey::OnKeyHit() { OnKeyHit(UseShiftKey && !KeycodeShift.empty() ? KeycodeShift : Keycode); }

void VRKeyboardKey::OnKeyHit(const std::string& key) {
    if (VRKeyboard* keyboard = vrKeyboard.Get())
        keyboard->PressKey(key);
    else
        engine::Log::Info("Pressed key " + key + ", but no keyboard was found");
}

}  // namespace Voq
