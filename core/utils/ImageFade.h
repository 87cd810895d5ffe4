#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Game::Utils {

/// One-shot fade of an interface image's opacity, at start or when asked.
class ImageFade : public engine::MonoBehaviour {
public:
    ImageFade() = default;

    engine::Ref<engine::Image> image;  ///< the image whose colour alpha fades
    bool autoFadeOnStart = true;
    float fromOpacity = 0.0f;
    float toOpacity = 1.0f;
    float duration = 0.25f;  ///< seconds
    engine::Ease ease = engine::Ease::InOutSine;

    /// Fades image from fromOpacity to toOpacity; the tween is not kept (it ends with the image).
    void DoFade();

    ENGINE_FIELDS(ImageFade, image, autoFadeOnStart, fromOpacity, toOpacity, duration, ease)

protected:
    void OnStarted() override;
};

}  // namespace Game::Utils
