#pragma once

#include <memory>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace Voq::Samples {

class RaycastWeapon;

/// A trigger on a gun that takes loose bullets (grabbables named with AcceptBulletName) one at a time, up to the
/// gun's MaxInternalAmmo: each one becomes a Bullet child of the gun.
class BulletInsert : public engine::MonoBehaviour {
public:
    engine::Ref<RaycastWeapon> Weapon;
    std::string AcceptBulletName = "Bullet";
    std::shared_ptr<engine::AudioClip> InsertSound;

    void OnTriggerEnter(engine::Collider& other) override;

    ENGINE_FIELDS(BulletInsert, Weapon, AcceptBulletName, InsertSound)
};

}  // namespace Voq::Samples
