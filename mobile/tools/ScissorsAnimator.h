#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace Game::Mobile {

/// The scissors' blades: "closeScissors" on the animator, with a close and an open sound.
class ScissorsAnimator final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> closeSound, openSound;

    void SetClosed(bool closed, bool playSfx);
    /// Closes now and opens on the next frame (nothing is scheduled while the object is inactive).
    void CloseAndOpen(bool playSfx);

    ENGINE_FIELDS(ScissorsAnimator, animator, closeSound, openSound)
};

}  // namespace Game::Mobile
