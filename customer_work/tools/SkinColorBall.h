#pragma once

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace Game {

class CharacterBase;

/// The skin-colour gun's projectile: flies forward, recolours the first customer it touches (once), splashes and
/// disappears; it lives at most lifetime seconds.
class SkinColorBall : public engine::MonoBehaviour {
public:
    static constexpr const char* BaseColorProperty = "_BaseColor";

    engine::Ref<engine::Transform> view;
    engine::Ref<engine::Renderer> colorRenderer;
    engine::Ref<engine::AudioSource> reachTargetSfx;
    engine::Ref<engine::GameObject> explosionFxTemplate;  ///< a particle-system template
    float speed = 4.0f;
    float lifetime = 1.0f;

    void Initialize(engine::Color color);
    engine::Color GetColor() const { return _color; }
    void SetColor(engine::Color color);
    void Show();
    void ScheduleDestroy(float time);
    void CancelScheduledDestroy();
    void CancelShowAction();
    void DoDestroy();
    bool IsUsed() const { return _isUsed; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Sweeps from the last step's position: a ball this fast would pass through a thin surface between steps.
    void OnPhysicsStep() override;

    ENGINE_FIELDS(SkinColorBall, view, colorRenderer, reachTargetSfx, explosionFxTemplate, speed, lifetime)

protected:
    void OnDestroyed() override;

private:
    void Reach(CharacterBase* character, engine::Vector3 point, engine::Vector3 normal);

    engine::Color _color{1, 1, 1, 1};
    std::optional<engine::Vector3> _lastPosition;
    engine::Tween _showAction, _destroyAction;
    bool _isUsed = false;
};

}  // namespace Game
