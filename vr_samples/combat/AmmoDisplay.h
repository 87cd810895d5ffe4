#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Voq::Samples {

class RaycastWeapon;

/// Shows a gun's ammunition as "chambered / left" ("1 / 7") on a label, refreshed in the GUI pass of every frame.
class AmmoDisplay : public engine::MonoBehaviour {
public:
    engine::Ref<RaycastWeapon> Weapon;
    engine::Ref<engine::Text> AmmoLabel;

    void OnImmediateGui() override;

    ENGINE_FIELDS(AmmoDisplay, Weapon, AmmoLabel)
};

}  // namespace Voq::Samples
