/*
 * Builds input actions from their authored definitions when first asked for and caches them by
 * name. Enable and Disable then work on these shared instances, so components that found the same
 * name see the same action.
 */
#include "engine/input/InputActionSet.h"

#include "engine/io/Log.h"

namespace engine {

InputActionSet::InputActionSet() = default;

// Callers may still hold a shared action after the set is gone; disabling it here stops its
// evaluation.
InputActionSet::~InputActionSet() {
    for (Made& made : _made)
        if (made.action) made.action->Disable();
}

std::shared_ptr<InputAction> InputActionSet::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const Made& made : _made)
        if (made.name == name) return made.action;
    std::shared_ptr<InputAction> action;
    for (const InputActionDefinition& definition : actions) {
        if (definition.name != name) continue;
        // Any type other than "Value" becomes a button, including a misspelled one, which also
        // logs a warning.
        const auto type = definition.type == "Value" ? InputActionType::Value : InputActionType::Button;
        if (definition.type != "Value" && definition.type != "Button")
            Log::Warning("Input action set \"" + Name() + "\": action \"" + definition.name + "\" has type \"" +
                         definition.type + "\"; use \"Button\" or \"Value\" (read as a button)");
        action = std::make_shared<InputAction>(definition.name, type);
        for (const std::string& path : definition.bindings) action->AddBinding(path);
        for (const InputCompositeBinding2D& c : definition.composites)
            action->AddCompositeBinding2D(c.up, c.down, c.left, c.right);
        break;
    }
    if (!action)
        Log::Warning("Input action set \"" + Name() + "\" has no action \"" + std::string(name) +
                     "\"; its value stays unset");
    // A failed lookup is stored as null too, so asking again returns early and does not repeat the
    // warning.
    _made.push_back({std::string(name), action});
    return action;
}

void InputActionSet::Enable() {
    for (const InputActionDefinition& definition : actions)
        if (auto action = Find(definition.name)) action->Enable();
}

void InputActionSet::Disable() {
    for (Made& made : _made)
        if (made.action) made.action->Disable();
}

}  // namespace engine
