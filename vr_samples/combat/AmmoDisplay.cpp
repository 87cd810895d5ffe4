/*
 * Rewrites the label from the weapon on each GUI pass, keeping no copy of the counts, and does
 * nothing while either reference is empty.
 */
#include "vr_samples/combat/AmmoDisplay.h"

#include <string>

#include "engine/ui/Text.h"
#include "vr_samples/combat/RaycastWeapon.h"

namespace Voq::Samples {

void AmmoDisplay::OnImmediateGui() {
    RaycastWeapon* weapon = Weapon.Get();
    engine::Text* label = AmmoLabel.Get();
    if (!weapon || !label) return;
    label->SetText(std::string(weapon->BulletInChamber ? "1" : "0") + " / " + std::to_string(weapon->GetBulletCount()));
}

}  // namespace Voq::Samples
