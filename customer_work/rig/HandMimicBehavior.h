#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq {
class HandPoser;
}

namespace Game {

/// Makes the hand model on this object copy the finger joints of another hand model after every frame's updates
/// (the wrist is not copied).
class HandMimicBehavior : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::HandPoser> parentHandPoser;

    void OnCreated() override;
    void OnLateFrame() override;

    ENGINE_FIELDS(HandMimicBehavior, parentHandPoser)

private:
    engine::Ref<Voq::HandPoser> _thisHandPoser;
};

}  // namespace Game
