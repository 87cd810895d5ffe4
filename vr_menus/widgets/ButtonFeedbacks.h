#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "vr_menus/widgets/ButtonFeedbacksConfig.h"

namespace engine {
class AudioSource;
class Graphic;
}  // namespace engine

namespace Game {

/// Hover and click sound and colour of a menu button; authored events call its operations.
class ButtonFeedbacks : public engine::MonoBehaviour {
public:
    std::shared_ptr<ButtonFeedbacksConfig> feedbacksConfig;
    std::vector<engine::Ref<engine::Graphic>> paintHoverImages;

    void PlayInit();
    void PlayHoverEnter();
    void PlayHoverExit();
    /// The select sound; the colours stay as they are.
    void PlayClick();

    ENGINE_FIELDS(ButtonFeedbacks, feedbacksConfig, paintHoverImages)

private:
    /// The audio source of this object or a parent, looked up on first use.
    engine::AudioSource* Source();
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Game
