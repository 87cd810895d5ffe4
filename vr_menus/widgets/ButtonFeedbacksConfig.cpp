/*
 * Plays a clip on a given source and paints a list of images in one colour, skipping null
 * references.
 */
#include "vr_menus/widgets/ButtonFeedbacksConfig.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"

namespace Game {

void ButtonFeedbacksConfig::Play(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!source) return;
    // Replaces the clip the source held, so buttons that share a source also share its current
    // clip.
    source->SetClip(clip);
    source->Play();
}

void ButtonFeedbacksConfig::PaintImages(const std::vector<engine::Ref<engine::Graphic>>& images, engine::Color colour) {
    for (const auto& image : images)
        if (engine::Graphic* g = image.Get()) g->SetColor(colour);
}

}  // namespace Game
