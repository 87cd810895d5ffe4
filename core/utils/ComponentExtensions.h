#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace Quendal::Utils {

/// Starting routines and delayed calls on a component without checking every caller.
class ComponentExtensions {
public:
    using Action = std::function<void()>;

    /// Starts routine when the component is enabled and its object's own active flag is set (parents are not
    /// looked at; the engine itself refuses objects inactive in the hierarchy). A missing or destroyed component
    /// logs one information line and gives an empty handle.
    static engine::Coroutine StartCoroutineIfActive(engine::MonoBehaviour* component, engine::Routine routine);
    /// Calls action (when present) after delayInSeconds of scaled time, on a routine of component. Needs a component.
    static void InvokeSafe(engine::MonoBehaviour* component, Action action, float delayInSeconds);
    /// After delayInSeconds, calls action (when present) every repeatRateInSeconds of scaled time until the
    /// component's object is deactivated or destroyed or its routines are stopped. Needs a component.
    static void InvokeRepeatingSafe(engine::MonoBehaviour* component, Action action, float delayInSeconds,
                                    float repeatRateInSeconds);
};

}  // namespace Quendal::Utils
