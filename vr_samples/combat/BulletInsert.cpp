/*
 * Converts a loose round that touches the trigger into ammunition: the grabbable is let go and
 * destroyed, and a new child object with a Bullet is created under the gun.
 */
#include "vr_samples/combat/BulletInsert.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_samples/combat/Bullet.h"
#include "vr_samples/combat/RaycastWeapon.h"

namespace Voq::Samples {

void BulletInsert::OnTriggerEnter(engine::Collider& other) {
    RaycastWeapon* gun = Weapon.Get();
    Grabbable* bullet = other.GetComponent<Grabbable>();
    // The name test is a substring match, so with the default "Bullet" an object called
    // "Bullet(Clone)" is accepted too.
    if (!gun || !bullet || bullet->GetGameObject()->Name().find(AcceptBulletName) == std::string::npos) return;
    if (static_cast<float>(gun->GetBulletCount()) >= gun->MaxInternalAmmo) return;
    bullet->DropItem(false, true);
    bullet->GetTransform()->SetParent(nullptr, true);
    engine::Object::Destroy(bullet->GetGameObject());
    engine::GameObject::Create("Bullet", gun->GetTransform())->AddComponent<Bullet>();
    VRUtils::Instance()->PlaySpatialClipAt(InsertSound, GetTransform()->Position(), 1.0f, 0.5f);
}

}  // namespace Voq::Samples
