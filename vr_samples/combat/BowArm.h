#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

namespace Voq::Samples {

class Bow;

/// A limb of the sample bow: bends by RotateDegrees once the draw passes BowPercentStart, and springs back as the
/// draw eases (at once at 5 % or less).
class BowArm : public engine::MonoBehaviour {
public:
    engine::Ref<Bow> BowItem;
    float BowPercentStart = 50.0f;
    float RotateDegrees = 10.0f;
    float Speed = 50.0f;  ///< degrees per second
    bool RotateX = true;
    bool RotateZ = false;

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(BowArm, BowItem, BowPercentStart, RotateDegrees, Speed, RotateX, RotateZ)

private:
    engine::Quaternion _startRotation = engine::Quaternion::Identity();
    engine::Quaternion _endRotation = engine::Quaternion::Identity();
};

}  // namespace Voq::Samples
