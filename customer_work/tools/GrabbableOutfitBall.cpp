#include "customer_work/tools/GrabbableOutfitBall.h"

#include "core/content/Character.h"
#include "core/customers/CharacterBase.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialResources.h"

namespace Game {

namespace {
const std::vector<std::string>* Outfits() {
    GameManager* manager = GameManager::Instance();
    auto character = manager ? manager->CurrentCharacter() : nullptr;
    return character ? &character->BodyMaterials() : nullptr;
}
}  // namespace

std::string GrabbableOutfitBall::BodyMaterial() const {
    const auto* outfits = Outfits();
    if (!outfits || outfits->empty()) return {};
    const int n = static_cast<int>(outfits->size());
    return (*outfits)[static_cast<std::size_t>(((bodyMaterialIndex % n) + n) % n)];
}

bool GrabbableOutfitBall::IsActive() {
    const auto* outfits = Outfits();
    return outfits && bodyMaterialIndex <= static_cast<int>(outfits->size()) - 1;
}

void GrabbableOutfitBall::PostInitialize() {
    BaseGrabbableBall::PostInitialize();
    FollowGameState();
}

void GrabbableOutfitBall::OnGameStateChanged(GameManager::State state) {
    if (state != GameManager::State::Session) return;
    const std::string name = BodyMaterial();
    if (engine::Renderer* renderer = outfitRenderer.Get(); renderer && !name.empty())
        if (auto material = engine::Resources::Load<engine::Material>(name)) renderer->SetSharedMaterial(material);
    SetRelatedObjectsVisible(IsActive());
}

void GrabbableOutfitBall::OnCollision(CharacterBase* character, engine::Collider*) {
    if (!character || !IsActive()) return;  // an empty outfit list has nothing to dress in
    character->SetBodyMaterial(BodyMaterial());
    character->ApplyCurrentSkinColor();
    ForceTeleportBack();
}

}  // namespace Game
