/*
 * Renders one card's preview customer into a texture when asked. The card gives the camera its own
 * spot with SetPosition, has the customer copied beneath it, and then requests renders into its
 * texture. Cleanup detaches that texture, which the card does before releasing it.
 */
#include "vr_menus/picker/CharacterPreviewCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace Game {

void CharacterPreviewCamera::RenderCameraToTexture(const std::shared_ptr<engine::RenderTexture>& texture) {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    if (camera->TargetTexture() != texture) camera->SetTargetTexture(texture);
    camera->Render();
}

engine::GameObject* CharacterPreviewCamera::InstantiateCharacter(const engine::GameObject* characterTemplate) {
    if (!characterTemplate) return nullptr;
    engine::GameObject* character = engine::Object::Instantiate(characterTemplate, GetTransform());
    PlaceCharacterToPreviewPoint(character);
    return character;
}

void CharacterPreviewCamera::PlaceCharacterToPreviewPoint(engine::GameObject* character) {
    if (!character) return;
    engine::Transform* t = character->GetTransform();
    // The parent is set first because the position and rotation that follow are relative to it.
    t->SetParent(GetTransform(), false);
    t->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
}

void CharacterPreviewCamera::SetPosition(int index) {
    // Index 0 gives y = -100 and index 2 gives y = -110.
    GetTransform()->SetPosition(engine::Vector3(0, -(100.0f + 5.0f * static_cast<float>(index)), 0));
}

void CharacterPreviewCamera::Cleanup() {
    if (engine::Camera* camera = cam.Get()) camera->SetTargetTexture(nullptr);
}

}  // namespace Game
