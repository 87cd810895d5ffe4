#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class Button;
class RectTransform;
class Texture2D;
}  // namespace engine

namespace Game {
class TargetPictureGenerator;
}

namespace Game::Mobile {

class MakePhotoEffect;
class ShareResultPopup;

/// The result screen's camera button: a photo of the finished customer through the on-screen frame, a flash, and
/// the share popup with the photo.
class TakePhotoButton final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<MakePhotoEffect> photoEffect;
    std::shared_ptr<engine::AudioClip> takePhotoAudio;
    engine::Ref<ShareResultPopup> shareResultPopup;
    engine::Ref<engine::RectTransform> frame;
    engine::Vector3 photoPointOffset{0.0f, -200.0f, 0.0f};
    float takePhotoPointOffset = 0.5f;

    void SetActive(bool isActive);
    void HandleClick();
    /// The photo of the standing customer from the player's camera through the frame's centre, taken away from the
    /// salon (both moved by photoPointOffset and put back); null without a camera, customer or picture generator.
    std::shared_ptr<engine::Texture2D> MakePhoto();
    void DestroyLastPhoto() { _lastPhoto.reset(); }
    const std::shared_ptr<engine::Texture2D>& LastPhoto() const { return _lastPhoto; }
    Game::TargetPictureGenerator* TargetPictureGenerator();

    void OnStarted() override;
    void OnDestroyed() override { DestroyLastPhoto(); }

    ENGINE_FIELDS(TakePhotoButton, button, photoEffect, takePhotoAudio, shareResultPopup, frame, photoPointOffset,
                  takePhotoPointOffset)

private:
    engine::Ref<Game::TargetPictureGenerator> _targetPictureGenerator;
    std::shared_ptr<engine::Texture2D> _lastPhoto;
};

}  // namespace Game::Mobile
