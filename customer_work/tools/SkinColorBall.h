#pragma once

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

    ENGINE_FIELDS(SkinColorBall, view, colorRenderer, reachTargetSfx, explosionFxTemplate, speed, lifetime)

protected:
    void OnDestroyed() override;

private:
    engine::Color _color{1, 1, 1, 1};
    engine::Tween _showAction, _destroyAction;
    bool _isUsed = false;
};

}  // namespace Game
