#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace Game {

class DreadRenderer;

/// The falling piece of a cut lock: a copy of the stem's tube that follows its rigid body for a few seconds, then
/// shrinks away and is destroyed.
class DreadStemTipCut : public engine::MonoBehaviour {
public:
    /// Seconds of the final shrink.
    static constexpr float kShrinkDuration = 0.5f;

    /// Takes the piece's curve (world space at the cut) and radius, draws it once and starts the life sequence.
    void Init(DreadRenderer* dreadRenderer, engine::Vector3 qbP0, engine::Vector3 qbP1, engine::Vector3 qbP2,
              float baseRadius, float lifeTime);
    void OnFrame() override;
    void OnDestroyed() override;

    engine::Vector3 qbP0, qbP1, qbP2;

private:
    void Render();

    DreadRenderer* _dreadRenderer = nullptr;
    engine::Vector3 _qbLocalP0, _qbLocalP1, _qbLocalP2;
    float _baseRadius = 0.0f;
    engine::Sequence _life;
};

}  // namespace Game
