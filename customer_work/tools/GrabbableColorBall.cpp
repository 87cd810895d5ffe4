#include "customer_work/tools/GrabbableColorBall.h"

#include "core/content/Character.h"
#include "core/customers/CharacterBase.h"
#include "engine/render/Material.h"

namespace Game {

namespace {
const std::vector<engine::Color32>* Palette() {
    GameManager* manager = GameManager::Instance();
    auto character = manager ? manager->CurrentCharacter() : nullptr;
    return character ? &character->AvailableColors() : nullptr;
}
}  // namespace

engine::Color32 GrabbableColorBall::Color() const {
    const auto* palette = Palette();
    if (!palette || palette->empty()) return engine::Color32(255, 255, 255, 255);
    const int n = static_cast<int>(palette->size());
    return (*palette)[static_cast<std::size_t>(((colorIndex % n) + n) % n)];
}

bool GrabbableColorBall::IsActive() {
    const auto* palette = Palette();
    return palette && colorIndex <= static_cast<int>(palette->size()) - 1;
}

void GrabbableColorBall::PostInitialize() {
    BaseGrabbableBall::PostInitialize();
    FollowGameState();
}

void GrabbableColorBall::OnGameStateChanged(GameManager::State state) {
    if (state != GameManager::State::Session) return;
    if (engine::Renderer* renderer = colorRenderer.Get())
        if (auto material = renderer->GetMaterial()) material->SetColor(TintProperty, Color());
    SetRelatedObjectsVisible(IsActive());
}

void GrabbableColorBall::OnCollision(CharacterBase* character, engine::Collider*) {
    if (!character || !IsActive()) return;  // an empty palette has nothing to paint with
    character->SmoothSetSkinColor(Color(), 0.3f);
    ForceTeleportBack();
}

}  // namespace Game
