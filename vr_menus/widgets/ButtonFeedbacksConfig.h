/*
 * Bundles two clips and two colours as one data asset and applies them to an audio source and
 * images that the caller passes in. The asset keeps no reference to a button, so one instance can
 * serve several widgets. The instance methods only choose a clip or a colour; the static Play and
 * PaintImages do the work.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/Resources.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class AudioSource;
class Graphic;
}  // namespace engine

namespace Game {

/// Sounds and colours shared by many menu buttons.
class ButtonFeedbacksConfig : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "ButtonFeedbacksConfig"; }

    std::shared_ptr<engine::AudioClip> hoverSFX;
    std::shared_ptr<engine::AudioClip> selectSFX;
    engine::Color normalColor{1, 1, 1, 1};
    // Yellow by default: red 1, green 235/255, blue 4/255, fully opaque.
    engine::Color hoverColor{1, 0.92156863f, 0.015686275f, 1};

    /// Sets the source's clip and plays it (a missing source is skipped).
    static void Play(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);
    void PlayHoverSfx(engine::AudioSource* source) const { Play(source, hoverSFX); }
    void PlayClickSfx(engine::AudioSource* source) const { Play(source, selectSFX); }
    static void PaintImages(const std::vector<engine::Ref<engine::Graphic>>& images, engine::Color colour);
    // Gives the same result as PaintImagesHoverExit: the images get normalColor and no sound
    // plays.
    void PlayInit(const std::vector<engine::Ref<engine::Graphic>>& images) const { PaintImages(images, normalColor); }
    void PaintImagesHoverEnter(const std::vector<engine::Ref<engine::Graphic>>& images) const {
        PaintImages(images, hoverColor);
    }
    void PaintImagesHoverExit(const std::vector<engine::Ref<engine::Graphic>>& images) const {
        PaintImages(images, normalColor);
    }

    ENGINE_FIELDS(ButtonFeedbacksConfig, hoverSFX, selectSFX, normalColor, hoverColor)
};

}  // namespace Game
