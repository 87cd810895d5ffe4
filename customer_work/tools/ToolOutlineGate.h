#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

/// Whether hover may add and remove tool outlines. The phone edition's tutorials hold outlines back while they
/// run (they outline their own tool); the component that knows installs a predicate here and the tools ask it.
/// Without one, or once its owner is destroyed, outlines are always manageable.
class ToolOutlineGate {
public:
    /// Installs blocks (true while outlines must stay as they are) for as long as owner exists.
    static void Install(engine::Component* owner, std::function<bool()> blocks);
    /// Removes the predicate when owner installed it.
    static void Uninstall(const engine::Component* owner);
    /// True unless an installed predicate of a living owner blocks outlines now.
    static bool CanManageOutline();
};

}  // namespace Game
