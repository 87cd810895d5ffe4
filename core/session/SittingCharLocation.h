#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Marks where the sitting customer goes: its transform is the customer's parent (one per main scene).
class SittingCharLocation final : public engine::MonoBehaviour {};

}  // namespace Game
