/*
 * Takes pictures of a customer with one capture camera. The batch method poses the customer at
 * this object's transform, photographs it from each camera point and puts it back. The TakeAPhoto
 * overloads differ only in how they aim the camera; they all end in the one without parameters,
 * which renders and copies the pixels out. One saved transform state is shared by all customers,
 * so each move needs its restore before the next customer is moved.
 */
#include "core/customers/TargetPictureGenerator.h"

#include "core/customers/CharacterPhotoPoints.h"
#include "core/customers/HairstyleCameraPoint.h"
#include "core/customers/TextureHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Game {

std::vector<std::shared_ptr<engine::Texture>> TargetPictureGenerator::GenerateHairstyleResultTextures(
        engine::GameObject& character) {
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    auto* photoPoints = character.GetComponentInChildren<CharacterPhotoPoints>(true);
    if (!photoPoints) {
        engine::Log::Error("The customer " + character.Name() +
                           " has no CharacterPhotoPoints; its target pictures cannot be taken.");
        return pictures;
    }
    if (!cam) {
        engine::Log::Error("TargetPictureGenerator has no capture camera; set its cam field.");
        return pictures;
    }
    // Both checks come before this move, so a failed call leaves the customer untouched.
    MoveCharacterToPhotoPoint(character);
    for (HairstyleCameraPoint* point : photoPoints->HairstylePoints()) {
        std::shared_ptr<engine::Texture2D> picture = TakeAPhoto(*point, character);
        // A failed photo is skipped, so the list can be shorter than the number of points and its
        // indices need not match theirs.
        if (!picture) continue;
        picture->SetName(std::string(PictureNamePrefix) + character.Name());
        pictures.push_back(std::move(picture));
    }
    RestoreCharacterOriginalTransforms(character);
    return pictures;
}

std::shared_ptr<engine::Texture2D> TargetPictureGenerator::GenerateHairstyleResultTexture(
        engine::GameObject& character, HairstyleCameraPoint& cameraPoint) {
    MoveCharacterToPhotoPoint(character);
    return TakeAPhoto(cameraPoint, character);
}

std::shared_ptr<engine::Texture2D> TargetPictureGenerator::TakeAPhoto(HairstyleCameraPoint& cameraPoint,
                                                                      engine::GameObject& character) {
    // The points are children of the customer and turn with it: the camera keeps its pose relative to the
    // customer while the light falls from another side.
    character.GetTransform()->SetRotation(engine::Quaternion::Euler(engine::Vector3(0, cameraPoint.lightAngle, 0)));
    if (!cam) return nullptr;
    cam->GetTransform()->SetPosition(cameraPoint.Position());
    cam->GetTransform()->SetRotation(cameraPoint.Rotation());
    cam->SetFieldOfView(cameraPoint.cameraFov);
    // The overloads that take a pose or a reference camera leave the far plane alone, so they keep
    // the 1000 set here once this has run.
    cam->SetFarClipPlane(1000.0f);
    return TakeAPhoto();
}

std::shared_ptr<engine::Texture2D> TargetPictureGenerator::TakeAPhoto() {
    if (!cam) return nullptr;
    // Zero or a negative size falls back to 512, so the target always has a valid side.
    const int size = textureSize > 0 ? textureSize : 512;
    auto target = TextureHelper::GetRenderTexture(size, size, 24, engine::RenderTextureFormat::ARGB32, 4);
    cam->SetTargetTexture(target);
    cam->Render();
    // Detached before the copy, so that the camera does not keep this call's target for later
    // renders.
    cam->SetTargetTexture(nullptr);
    return TextureHelper::GetReadableCopy(target, engine::TextureWrapMode::Clamp, engine::TextureFormat::ARGB32, false,
                                          true);
}

std::shared_ptr<engine::Texture2D> TargetPictureGenerator::TakeAPhoto(const engine::Camera& camReference) {
    const engine::Transform* t = camReference.GetTransform();
    return TakeAPhoto(engine::Pose(t->Position(), t->Rotation()), camReference.FieldOfView());
}

std::shared_ptr<engine::Texture2D> TargetPictureGenerator::TakeAPhoto(const engine::Pose& worldPose, float fov) {
    if (!cam) return nullptr;
    cam->GetTransform()->SetPosition(worldPose.position);
    cam->GetTransform()->SetRotation(worldPose.rotation);
    cam->SetFieldOfView(fov);
    return TakeAPhoto();
}

void TargetPictureGenerator::MoveCharacterToPhotoPoint(engine::GameObject& character) {
    engine::Transform* t = character.GetTransform();
    // Saved before the parent, pose and active flag change. A second move without a restore would
    // save the photo pose over the original one.
    _characterState.CacheFromTransform(*t);
    t->SetParent(GetTransform(), false);
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    // Customers may arrive inactive, and an inactive one would not be drawn.
    character.SetActive(true);
}

void TargetPictureGenerator::RestoreCharacterOriginalTransforms(engine::GameObject& character) {
    _characterState.ApplyToTransform(*character.GetTransform());
}

}  // namespace Game
