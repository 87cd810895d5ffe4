#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"
#include "engine/input/InputAction.h"

namespace engine {

/// Four key paths read as one 2D value (each reads 0 or 1).
struct InputCompositeBinding2D {
    std::string up, down, left, right;  ///< control paths

    ENGINE_FIELDS(InputCompositeBinding2D, up, down, left, right)
};

/// One authored action: its name, "Button" or "Value", its control paths and 2D composites.
struct InputActionDefinition {
    std::string name;
    std::string type = "Button";
    std::vector<std::string> bindings;
    std::vector<InputCompositeBinding2D> composites;

    ENGINE_FIELDS(InputActionDefinition, name, type, bindings, composites)
};

/// A packaged set of input actions ({"type": "InputActionSet", "fields": {"actions": [...]}}), from which
/// components take their actions by name. The actions are made on first use and belong to the set; Enable() and
/// Disable() switch all of them.
class InputActionSet : public DataAsset {
public:
    static constexpr std::string_view TypeName() { return "InputActionSet"; }

    std::vector<InputActionDefinition> actions;

    InputActionSet();
    ~InputActionSet() override;
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    /// The action called name, made from its definition on first use; null (with a warning once) when the set has
    /// none of that name. An empty name gives null quietly: an unset reference.
    std::shared_ptr<InputAction> Find(std::string_view name);
    /// Makes every action and enables it in the current engine.
    void Enable();
    /// Disables every action made so far.
    void Disable();

    ENGINE_FIELDS(InputActionSet, actions)

private:
    struct Made {
        std::string name;
        std::shared_ptr<InputAction> action;  // null: asked for and not defined
    };
    std::vector<Made> _made;
};

}  // namespace engine
