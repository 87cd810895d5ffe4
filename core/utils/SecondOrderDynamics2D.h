#pragma once

#include "core/utils/detail/VectorFollower.h"
#include "engine/math/Vector2.h"

/// 2D follower: each component moves like a damped spring towards the target.
class SecondOrderDynamics2D : public sod_detail::VectorFollower<engine::Vector2, 2> {};
