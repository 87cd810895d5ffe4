/*
 * A click takes a picture of the standing customer and passes it to the share popup, along with a
 * sound and a screen effect. MakePhoto derives the viewpoint from the on-screen frame and the
 * player's camera, then lets the TargetPictureGenerator render it. The customer and the camera are
 * moved for this only temporarily, and both are back in place before MakePhoto returns.
 */
#include "mobile/ui/TakePhotoButton.h"

#include "core/customers/StandingCharacter.h"
#include "core/customers/TargetPictureGenerator.h"
#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Pose.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/ui/MakePhotoEffect.h"
#include "mobile/ui/ShareResultPopup.h"

namespace Game::Mobile {

void TakePhotoButton::OnStarted() {
    if (engine::Button* b = button.Get()) b->OnClick().AddListener([this] { HandleClick(); });
}

void TakePhotoButton::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

// Searches on first use and keeps the result; an empty reference leads to a new search on the next
// call.
Game::TargetPictureGenerator* TakePhotoButton::TargetPictureGenerator() {
    if (!_targetPictureGenerator)
        _targetPictureGenerator = engine::Object::FindObjectOfType<Game::TargetPictureGenerator>(true);
    return _targetPictureGenerator.Get();
}

void TakePhotoButton::HandleClick() {
    DestroyLastPhoto();
    _lastPhoto = MakePhoto();
    if (GlobalManager* global = GlobalManager::Instance())
        if (ICommonAudioPlayer* audio = global->CommonAudioPlayer(); audio && takePhotoAudio)
            audio->PlayCommonSfx(takePhotoAudio);
    if (MakePhotoEffect* effect = photoEffect.Get()) effect->Show();
    // The sound and the effect do not depend on the picture, but the popup opens only if one was
    // made.
    if (ShareResultPopup* popup = shareResultPopup.Get(); popup && _lastPhoto) popup->Show(_lastPhoto);
}

std::shared_ptr<engine::Texture2D> TakePhotoButton::MakePhoto() {
    const MobileController* controller = MobileController::Instance();
    const MobilePlayer* player = controller ? controller->Player() : nullptr;
    const MobilePlayerCamera* playerCamera = player ? player->Cam() : nullptr;
    engine::Camera* camera = playerCamera ? playerCamera->Camera() : nullptr;
    GameManager* manager = GameManager::Instance();
    StandingCharacter* customer = manager ? manager->GetStandingCharacter() : nullptr;
    Game::TargetPictureGenerator* generator = TargetPictureGenerator();
    const engine::RectTransform* frameRect = frame.Get();
    // Everything required is checked before anything moves, so this return leaves the scene
    // unchanged.
    if (!camera || !customer || !generator || !frameRect) return nullptr;

    engine::Transform* customerTransform = customer->GetTransform();
    engine::Transform* cameraTransform = camera->GetTransform();
    const engine::Vector3 customerAt = customerTransform->Position();
    customerTransform->SetPosition(customerAt + photoPointOffset);
    const engine::Vector3 cameraAt = cameraTransform->Position();
    // The camera gets the same offset as the customer, so their relative placement is unchanged
    // and the frame's point and ray come out at the shifted location.
    cameraTransform->SetPosition(cameraAt + photoPointOffset);
    const engine::Vector3 screenPoint = frameRect->GetTransform()->Position();
    const engine::Vector3 world = camera->ScreenToWorldPoint(screenPoint);
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // The camera can go back at once, since the picture is taken from the computed pose; only its
    // field of view is still read.
    cameraTransform->SetPosition(cameraAt);

    // The viewpoint lies takePhotoPointOffset along the ray from the frame's world point and looks
    // along that ray. With an offset of 0 it is the world point itself.
    const engine::Pose pose(world + ray.direction * takePhotoPointOffset,
                            engine::Quaternion::LookRotation(ray.direction));
    std::shared_ptr<engine::Texture2D> photo = generator->TakeAPhoto(pose, camera->FieldOfView());
    // The customer has to stay at the shifted place until the picture is taken, because the pose
    // points there.
    customerTransform->SetPosition(customerAt);
    return photo;
}

}  // namespace Game::Mobile
