#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "vr_framework/hands/HandModelSelector.h"

namespace Voq {

/// A trigger zone that selects a fixed hand model when a hand (a collider whose object carries a Grabber) enters.
class HandModelSwitcher : public engine::MonoBehaviour {
public:
    int HandModelId = 1;
    engine::Ref<HandModelSelector> hms;

    void OnStarted() override;
    void OnTriggerEnter(engine::Collider& other) override;

    ENGINE_FIELDS(HandModelSwitcher, HandModelId, hms)
};

}  // namespace Voq
