#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq::Samples {

/// Turns the object toward a target, smoothly (UseLerp) or at once with its own forward as the up vector; every
/// frame with UseUpdate and after the frame's updates with UseAfterUpdate.
class LookAtTransform : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> LookAt;
    bool UseLerp = true;
    float Speed = 20.0f;
    bool UseUpdate = false;
    bool UseAfterUpdate = true;

    void OnFrame() override;
    void OnLateFrame() override;

    ENGINE_FIELDS(LookAtTransform, LookAt, UseLerp, Speed, UseUpdate, UseAfterUpdate)

private:
    void lookAt();
};

}  // namespace Voq::Samples
