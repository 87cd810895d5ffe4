#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Component that can be switched on and off.
class Behaviour : public Component {
public:
    /// Whether the component itself is on.
    bool Enabled() const { return _enabled; }
    /// Switches the component; OnEnabled/OnDisabled fire only when the effective state changes.
    void SetEnabled(bool enabled);
    /// True between OnEnabled and OnDisabled: object active in the hierarchy and component enabled.
    bool IsActiveAndEnabled() const { return _live; }
};

}  // namespace engine
