/*
 * Passes a button's init, hover and click events to its ButtonFeedbacksConfig, together with the
 * button's images or audio source. Without a config these calls do nothing.
 */
#include "vr_menus/widgets/ButtonFeedbacks.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"

namespace Game {

engine::AudioSource* ButtonFeedbacks::Source() {
    // A failed search is not remembered, so it runs again at the next sound.
    if (!_audioSource) _audioSource = GetComponentInParent<engine::AudioSource>();
    return _audioSource.Get();
}

void ButtonFeedbacks::PlayInit() {
    if (feedbacksConfig) feedbacksConfig->PlayInit(paintHoverImages);
}

void ButtonFeedbacks::PlayHoverEnter() {
    if (!feedbacksConfig) return;
    feedbacksConfig->PlayHoverSfx(Source());
    feedbacksConfig->PaintImagesHoverEnter(paintHoverImages);
}

void ButtonFeedbacks::PlayHoverExit() {
    if (feedbacksConfig) feedbacksConfig->PaintImagesHoverExit(paintHoverImages);
}

void ButtonFeedbacks::PlayClick() {
    if (feedbacksConfig) feedbacksConfig->PlayClickSfx(Source());
}

}  // namespace Game
