/*
 * Paints the customer with one colour of that customer's own palette. When a session starts, the
 * ball is tinted with the colour and its related objects are shown or hidden; when it touches a
 * character, the skin fades to the colour and the ball is sent back.
 */
#include "customer_work/tools/GrabbableColorBall.h"

#include "core/analytics/AchievementsHub.h"
#include "core/content/Character.h"
#include "core/customers/CharacterBase.h"
#include "engine/render/Material.h"

namespace Game {

namespace {
// The pointer leads into the character's own list, so fetch it anew for each use instead of
// storing it.
const std::vector<engine::Color32>* Palette() {
    auto character = BaseGrabbableBall::CurrentCharacter();
    return character ? &character->AvailableColors() : nullptr;
}
}  // namespace

engine::Color32 GrabbableColorBall::Color() const {
    const engine::Color32* entry = EntryAt(Palette(), colorIndex);
    return entry ? *entry : engine::Color32(255, 255, 255, 255);
}

bool GrabbableColorBall::IsActive() { return HasEntry(Palette(), colorIndex); }

void GrabbableColorBall::OnGameStateChanged(GameManager::State state) {
    if (state != GameManager::State::Session) return;
    if (engine::Renderer* renderer = colorRenderer.Get())
        if (auto material = renderer->GetMaterial()) material->SetColor(TintProperty, Color());
    SetRelatedObjectsVisible(IsActive());
}

void GrabbableColorBall::OnCollision(CharacterBase* character, engine::Collider*) {
    if (!character || !IsActive()) return;  // an empty palette has nothing to paint with
    character->SmoothSetSkinColor(Color(), 0.3f);
    const std::string& name = character->GetGameObject()->Name();
    // The raw colorIndex is compared, not its remainder by the palette length.
    if (name.find("Lui") != std::string::npos && colorIndex == 13)
        AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_14);
    else if (name.find("Gloria") != std::string::npos && colorIndex == 7)
        AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_15);
    ForceTeleportBack();
}

}  // namespace Game
