#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace Voq {

/// A laser along the object's forward axis, drawn after every other per-frame update: to the first non-trigger
/// collider of the valid layers within MaxRange, with LaserEnd on the hit, or at full range without a hit.
class LaserPointer : public engine::MonoBehaviour {
public:
    float MaxRange = 25.0f;
    int ValidLayers = -1;
    engine::Ref<engine::Transform> LaserEnd;
    bool Active = true;

    void OnStarted() override;
    void OnLateFrame() override;

    ENGINE_FIELDS(LaserPointer, MaxRange, ValidLayers, LaserEnd, Active)

private:
    engine::Ref<engine::LineRenderer> line;
};

}  // namespace Voq
