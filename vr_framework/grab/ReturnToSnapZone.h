#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/SnapZone.h"

namespace Voq {

/// An item that flies back to its snap zone when it is let go elsewhere: after ReturnDelay it glides toward the
/// zone without gravity and snaps in once within SnapDistance.
class ReturnToSnapZone : public engine::MonoBehaviour {
public:
    engine::Ref<SnapZone> ReturnTo;
    float LerpSpeed = 15.0f;
    float ReturnDelay = 0.1f;
    float SnapDistance = 0.05f;

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(ReturnToSnapZone, ReturnTo, LerpSpeed, ReturnDelay, SnapDistance)

private:
    float _currentDelay = 0.0f;
    engine::Ref<Grabbable> _grab;
    engine::Ref<engine::Rigidbody> _rigid;
    bool _useGravityInitial = false;
};

}  // namespace Voq
