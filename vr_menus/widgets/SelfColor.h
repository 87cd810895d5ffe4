#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// A marker of objects that keep their own colour; it has no behaviour.
class SelfColor : public engine::MonoBehaviour {
public:
};

}  // namespace Game
