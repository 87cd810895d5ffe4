/*
 * Runs one tween that writes only the alpha of an image, started by OnStarted when autoFadeOnStart
 * is set or by a direct DoFade call.
 */
#include "core/utils/ImageFade.h"

#include "engine/io/Log.h"

namespace Game::Utils {

void ImageFade::OnStarted() {
    if (autoFadeOnStart) DoFade();
}

void ImageFade::DoFade() {
    engine::Image* target = image.Get();
    if (target == nullptr) {
        engine::Log::Warning("ImageFade on '" + Name() + "' has no image to fade; assign one.", this);
        return;
    }
    // The callback holds a reference and resolves it at every update, so an image that no longer
    // resolves is skipped.
    engine::Ref<engine::Image> ref = image;
    engine::Tween::FromTo<float>(
            [ref](float alpha) {
                if (engine::Image* i = ref.Get()) {
                    // The colour is read afresh each time, so red, green and blue changed during
                    // the fade are kept.
                    engine::Color c = i->GetColor();
                    c.a = alpha;
                    i->SetColor(c);
                }
            },
            fromOpacity, toOpacity, duration)
            .SetEase(ease)
            .SetCycles(1, engine::CycleMode::Restart)
            .SetLink(target);
}

}  // namespace Game::Utils
