#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "vr_framework/grab/Grabbable.h"

namespace Voq {

/// The visible part of a door handle: it turns toward the holding hand while its grabbable is held (and back toward
/// LookAt otherwise), only about its local y and within LocalYMin..LocalYMax degrees.
class HandleGFXHelper : public engine::MonoBehaviour {
public:
    /// Turning speed toward a holding hand.
    static constexpr float kHeldSpeed = 10.0f;

    engine::Ref<engine::Transform> LookAt;
    engine::Ref<Grabbable> HandleGrabbable;
    float Speed = 5.0f;
    float LocalYMin = 215.0f;
    float LocalYMax = 270.0f;

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(HandleGFXHelper, LookAt, HandleGrabbable, Speed, LocalYMin, LocalYMax)

protected:
    engine::Vector3 initialRot;
};

}  // namespace Voq
