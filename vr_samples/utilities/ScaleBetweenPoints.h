#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq::Samples {

/// Stretches the object between two points: local scale z is their distance and its position their midpoint;
/// with LookAtTarget it first stands on Begin looking at End.
class ScaleBetweenPoints : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> Begin;
    engine::Ref<engine::Transform> End;
    bool DoUpdate = true;
    bool DoAfterUpdate = false;
    bool LookAtTarget = false;

    void OnFrame() override;
    void OnLateFrame() override;

    ENGINE_FIELDS(ScaleBetweenPoints, Begin, End, DoUpdate, DoAfterUpdate, LookAtTarget)

private:
    void doScale();
};

}  // namespace Voq::Samples
