#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Marks where the debug console may be opened from; it does nothing by itself.
class DebugConsoleActivator : public engine::MonoBehaviour {
public:
};

}  // namespace Game
