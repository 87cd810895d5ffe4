#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Voq {

class VRKeyboard;

/// One key of a VRKeyboard: a click of the UI button on its object sends the key's text (its shifted text while
/// shift is on and one is set) to the keyboard above it.
class VRKeyboardKey : public engine::MonoBehaviour {
public:
    std::string Keycode;
    std::string KeycodeShift;
    bool UseShiftKey = false;

    virtual void ToggleShift();
    virtual void OnKeyHit();
    virtual void OnKeyHit(const std::string& key);

    void OnCreated() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(VRKeyboardKey, Keycode, KeycodeShift, UseShiftKey)

protected:
    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::Text> thisButtonText;
    engine::Ref<VRKeyboard> vrKeyboard;

private:
    engine::SubscriptionId _click = 0;
};

}  // namespace Voq
