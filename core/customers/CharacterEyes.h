#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "core/customers/SquintingEyes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Game {

/// The eyes of a customer: the idle animation, and the daze when something is sprayed into them.
class CharacterEyes final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> dazedEyes;                 ///< shown while dazed
    std::vector<engine::Ref<engine::GameObject>> defaultEyes;  ///< hidden while dazed

    /// Trigger "Idle" on the eyes' animator, when there is one.
    void PlayIdleAnimation();
    /// Tears when shouldCry; then the 2 s daze unless one plays.
    void Daze(bool shouldCry);
    void ToggleEyes(bool toggle);
    bool IsDazed() const { return _dazePlaying; }
    SquintingEyes* GetSquintingEyes() const { return _squintingEyes.Get(); }
    /// The animator on the head skin of the sitting customer above the eyes (set when the eyes start).
    engine::Animator* MouthAnimator() const { return _mouthAnimator.Get(); }

    void OnStarted() override;

    ENGINE_FIELDS(CharacterEyes, dazedEyes, defaultEyes)

private:
    engine::Routine DazeRoutine();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _mouthAnimator;
    engine::Ref<SquintingEyes> _squintingEyes;
    bool _dazePlaying = false;
};

}  // namespace Game
