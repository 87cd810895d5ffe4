#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "core/customers/PictureFrames.h"
#include "core/customers/PositionLerper.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace Game {

class MultipleImagesPictureFrame;
class PositionLerper;
class SingleImagePictureFrame;
class TattooImagePictureFrame;
class BaseImagePictureFrame;

/// The standing customer's brief: picture frames with the target pictures. Grabbing it in the headset edition
/// starts the session (the grab relay's event calls OnGrab, wired in content) and flies it to the picture frame.
class Clipboard final : public engine::MonoBehaviour {
public:
    engine::Ref<SingleImagePictureFrame> singleImagePictureFrame;
    engine::Ref<TattooImagePictureFrame> tattooImagePictureFrame;
    engine::Ref<MultipleImagesPictureFrame> multipleImagesPictureFrame;

    /// The three frames: single, tattoo, multiple (null where the brief has none).
    std::array<BaseImagePictureFrame*, 3> AllPictureFrames() const;

    /// SubscribeToEvents, then hidden.
    void Init();
    /// Grabs start the game from now on.
    void SubscribeToEvents() { _subscribed = true; }
    void UnsubscribeFromEvents() { _subscribed = false; }
    bool IsSubscribed() const { return _subscribed; }
    void SetVisible(bool visible);
    /// Each frame is visible exactly when it is frame.
    void ShowPictureFrame(BaseImagePictureFrame* frame);
    /// The pictures in the multiple-picture frame, shown.
    void SetResultTextures(std::vector<std::shared_ptr<engine::Texture>> targetTextures);
    /// The pictures and the stencil design in the tattoo frame, shown (the colour is not used).
    void SetResultTextures(std::vector<std::shared_ptr<engine::Texture>> targetTextures,
                           std::shared_ptr<engine::Sprite> tattooSprite, engine::Color bgColor = {});
    /// TryToStartGame while subscribed.
    void OnGrab();
    /// When the session can start: unsubscribed, the flight to the picture frame, StartGameSession(0.5) and the
    /// take-picture analytics event; otherwise nothing.
    void TryToStartGame();
    /// Destroys the brief with its frames and pictures.
    void Destroy();
    PositionLerper* GetPositionLerper();

    ENGINE_FIELDS(Clipboard, singleImagePictureFrame, tattooImagePictureFrame, multipleImagesPictureFrame)

private:
    engine::Ref<PositionLerper> _positionLerper;
    bool _subscribed = false;
};

}  // namespace Game
