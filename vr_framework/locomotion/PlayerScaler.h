#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq {

/// Scales chosen objects with the right stick's y (or the H and J keys), between 0.1 and 2.
class PlayerScaler : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> ScaleObjects;
    float Scale = 1.0f;

    void OnFrame() override;

    ENGINE_FIELDS(PlayerScaler, ScaleObjects, Scale)
};

}  // namespace Voq
