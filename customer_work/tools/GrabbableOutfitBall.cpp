/*
 * Dresses the customer in one of that customer's own outfit materials. When a session starts, the
 * ball takes on the material as a preview and shows or hides its related objects; when it touches
 * a character, it changes the outfit and is sent back.
 */
#include "customer_work/tools/GrabbableOutfitBall.h"

#include "core/analytics/AchievementsHub.h"
#include "core/content/Character.h"
#include "core/customers/CharacterBase.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialResources.h"

namespace Game {

const std::vector<std::string>* GrabbableOutfitBall::AvailableBodyMaterials() {
    auto character = CurrentCharacter();
    return character ? &character->BodyMaterials() : nullptr;
}

std::string GrabbableOutfitBall::BodyMaterial() const {
    const std::string* entry = EntryAt(AvailableBodyMaterials(), bodyMaterialIndex);
    return entry ? *entry : std::string();
}

bool GrabbableOutfitBall::IsActive() { return HasEntry(AvailableBodyMaterials(), bodyMaterialIndex); }

void GrabbableOutfitBall::OnGameStateChanged(GameManager::State state) {
    if (state != GameManager::State::Session) return;
    const std::string name = BodyMaterial();
    // An empty name or a failed load leaves the renderer with the material it had.
    if (engine::Renderer* renderer = outfitRenderer.Get(); renderer && !name.empty())
        if (auto material = engine::Resources::Load<engine::Material>(name)) renderer->SetSharedMaterial(material);
    SetRelatedObjectsVisible(IsActive());
}

void GrabbableOutfitBall::OnCollision(CharacterBase* character, engine::Collider*) {
    if (!character || !IsActive()) return;  // an empty outfit list has nothing to dress in
    character->SetBodyMaterial(BodyMaterial());
    // The skin colour follows the material change so that it is applied to the new material.
    character->ApplyCurrentSkinColor();
    ForceTeleportBack();
    AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_7);
}

}  // namespace Game
