#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Game {

class CharacterBase;

/// The skin-colour gun's touch volume: reports the customer it touches and hides the tooltip.
class SkinColorBodyTrigger : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> tooltip;
    engine::Event<CharacterBase*> onTouchCharacter;

    void OnTriggerEnter(engine::Collider& other) override;

    ENGINE_FIELDS(SkinColorBodyTrigger, tooltip)
};

}  // namespace Game
