/*
 * Launches a coloured ball and looks for a customer in two ways, through collision callbacks and
 * through a ray cast over each physics step. Both end in Reach, which marks the ball as used,
 * recolours the customer, spawns the splash and destroys the ball. A ball that reaches nobody is
 * removed by a delayed call. The pop-in and that delayed call are tweens, killed when the ball is
 * destroyed.
 */
#include "customer_work/tools/SkinColorBall.h"

#include "core/customers/CharacterBase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/tween/TransformTween.h"

namespace Game {

void SkinColorBall::SetColor(engine::Color color) {
    _color = color;
    if (engine::Renderer* renderer = colorRenderer.Get())
        if (auto material = renderer->GetMaterial()) material->SetColor(BaseColorProperty, color);
}

void SkinColorBall::Initialize(engine::Color color) {
    SetColor(color);
    Show();
    // VelocityChange ignores the body's mass, so speed is the velocity added along the forward
    // axis.
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>())
        body->AddForce(GetTransform()->Forward() * speed, engine::ForceMode::VelocityChange);
    ScheduleDestroy(lifetime);
}

void SkinColorBall::Show() {
    // A running pop-in is killed first, or two tweens would scale the same view.
    CancelShowAction();
    engine::Transform* t = view.Get();
    if (!t) return;
    _showAction = engine::TransformTween::Scale(t, engine::Vector3::Zero(), engine::Vector3::One(), 0.35f)
                          .SetEase(engine::Ease::OutBack)
                          .SetLink(t);
}

void SkinColorBall::CancelShowAction() {
    if (_showAction.IsAlive()) _showAction.Kill();
}

void SkinColorBall::CancelScheduledDestroy() {
    if (_destroyAction.IsAlive()) _destroyAction.Kill();
}

void SkinColorBall::ScheduleDestroy(float time) {
    // Each call replaces the pending one, so the latest time given is the one that counts.
    CancelScheduledDestroy();
    engine::Ref<engine::GameObject> self(GetGameObject());
    _destroyAction = engine::Tween::DelayedCall(time, [self] {
                         if (engine::GameObject* o = self.Get()) engine::Object::Destroy(o);
                     }).SetLink(GetGameObject());
}

void SkinColorBall::DoDestroy() { engine::Object::Destroy(GetGameObject()); }

void SkinColorBall::OnCollisionEnter(const engine::Collision& collision) {
    if (_isUsed || !collision.collider) return;
    CharacterBase* character = collision.collider->GetComponentInParent<CharacterBase>();
    if (!character) return;
    // Without contact points the ball's own position and its reversed flight direction stand in
    // for them.
    const bool contact = !collision.contacts.empty();
    Reach(character, contact ? collision.contacts.front().point : GetTransform()->Position(),
          contact ? collision.contacts.front().normal : -GetTransform()->Forward());
}

void SkinColorBall::OnPhysicsStep() {
    const engine::Vector3 now = GetTransform()->Position();
    const std::optional<engine::Vector3> last = _lastPosition;
    // Stored before the early returns so that the next sweep starts where this one ends. The first
    // step has no earlier position and only records this one.
    _lastPosition = now;
    if (_isUsed || !last) return;
    const engine::Vector3 travel = now - *last;
    const float length = travel.Magnitude();
    // Keeps the division below away from zero when the ball has hardly moved.
    if (length <= 1e-5f) return;
    engine::RaycastHit hit;
    // The cast covers just the distance travelled: at 4 units per second a 0.02 s step would give
    // 0.08 units. Trigger colliders are ignored.
    if (!engine::Physics::Raycast(*last, travel / length, hit, length, engine::Physics::DefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore) ||
        !hit.collider)
        return;
    if (CharacterBase* character = hit.collider->GetComponentInParent<CharacterBase>())
        Reach(character, hit.point, hit.normal);
}

void SkinColorBall::Reach(CharacterBase* character, engine::Vector3 point, engine::Vector3 normal) {
    // Set before anything else, since a collision and a sweep may both find a customer and the
    // second must do nothing.
    _isUsed = true;
    character->SmoothSetSkinColor(_color, 0.3f);
    if (engine::AudioSource* sfx = reachTargetSfx.Get()) sfx->Play();
    if (const engine::GameObject* fx = explosionFxTemplate.Get()) {
        engine::GameObject* splash =
                engine::Object::Instantiate(fx, point + normal * 0.01f, engine::Quaternion::LookRotation(normal));
        if (splash) {
            splash->SetActive(true);
            if (auto* particles = splash->GetComponent<engine::ParticleSystem>()) {
                particles->SetStartColor(_color);
                particles->Play();
            }
        }
    }
    DoDestroy();
}

void SkinColorBall::OnDestroyed() {
    CancelShowAction();
    CancelScheduledDestroy();
}

}  // namespace Game
