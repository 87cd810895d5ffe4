#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace Voq {

/// Draws its line from this object to ConnectTo, after every other per-frame update.
class LineToTransform : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> ConnectTo;

    void OnLateFrame() override;

    ENGINE_FIELDS(LineToTransform, ConnectTo)

private:
    engine::Ref<engine::LineRenderer> line;
};

}  // namespace Voq
