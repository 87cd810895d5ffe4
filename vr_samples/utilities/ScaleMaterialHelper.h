#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace Voq::Samples {

/// At start sets its renderer's material instance's main texture tiling and offset.
class ScaleMaterialHelper : public engine::MonoBehaviour {
public:
    engine::Vector2 Tiling{1.0f, 1.0f};
    engine::Vector2 Offset{0.0f, 0.0f};

    void OnStarted() override;

    ENGINE_FIELDS(ScaleMaterialHelper, Tiling, Offset)
};

}  // namespace Voq::Samples
