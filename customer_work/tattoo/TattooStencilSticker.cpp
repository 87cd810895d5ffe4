/*
 * Carries a printed stencil from the hand to the skin. A grab frees the paper from its parent and
 * activates the paint hit, whose detected and lost events hide and show the icon. On release the
 * hit tries to transfer the design: success raises the static OnPresetApplied and places the
 * paper, a miss lets it fall, and either way the object is destroyed. Reaching the Results state
 * destroys it at once. Event sources are remembered at start so that the same ones are
 * unsubscribed at the end.
 */
#include "customer_work/tattoo/TattooStencilSticker.h"

#include "core/analytics/GameplayEventSenders.h"
#include "customer_work/tattoo/StencilSprite.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"

namespace Game {

void TattooStencilSticker::OnStarted() {
    _audioSource = GetComponent<engine::AudioSource>();
    InitializeStencilImage();
    // The callbacks capture a weak reference instead of this, so one that fires after the sticker
    // is gone does nothing.
    engine::Ref<TattooStencilSticker> self(this);
    if (Voq::GrabbableSceneEvents* events = grabbableSceneEvents.Get()) {
        // Kept apart from the public field: OnDestroyed must remove the listeners from the object
        // they were added to, even if the field has been given another one since.
        _events = events;
        _grab = events->onGrab.AddListener([self](Voq::Grabber*) {
            if (auto* s = self.Get()) s->OnGrab();
        });
        _release = events->onRelease.AddListener([self] {
            if (auto* s = self.Get()) s->OnRelease();
        });
    }
    if (PaintHitTattooStencil* hit = hitTattooStencil.Get()) {
        _hit = hit;
        _detected = hit->onHitDetected.Subscribe([self](engine::Vector3) {
            if (auto* s = self.Get()) s->SetStencilViewVisible(false);
        });
        _lost = hit->onHitLost.Subscribe([self] {
            if (auto* s = self.Get()) s->SetStencilViewVisible(true);
        });
    }
    if (GameManager* manager = GameManager::Instance()) {
        _manager = manager;
        _state = manager->OnGameStateChanged().Subscribe([self](GameManager::State state) {
            if (auto* s = self.Get(); s && state == GameManager::State::Results) s->ForceDropAndDestroy();
        });
    }
}

void TattooStencilSticker::OnDestroyed() {
    if (Voq::GrabbableSceneEvents* events = _events.Get()) {
        events->onGrab.RemoveListener(_grab);
        events->onRelease.RemoveListener(_release);
    }
    if (PaintHitTattooStencil* hit = _hit.Get()) {
        hit->onHitDetected.Unsubscribe(_detected);
        hit->onHitLost.Unsubscribe(_lost);
    }
    if (GameManager* manager = _manager.Get()) manager->OnGameStateChanged().Unsubscribe(_state);
}

void TattooStencilSticker::SetStencilPreset(std::shared_ptr<TattooStencilPreset> preset) {
    stencilPreset = std::move(preset);
    InitializeStencilImage();
}

// Runs at start and again from SetStencilPreset, so a preset may be set before or after the start.
// Without a preset the current picture and brushes stay as they are.
void TattooStencilSticker::InitializeStencilImage() {
    if (!stencilPreset) return;
    if (engine::SpriteRenderer* sprite = stencilSpriteRenderer.Get())
        sprite->SetSprite(StencilSprite(stencilPreset->tattooSprite));
    if (PaintHitTattooStencil* hit = hitTattooStencil.Get()) hit->SetFromStencilPreset(*stencilPreset);
}

void TattooStencilSticker::SetStencilSize(float size) {
    stencilSize = size;
    // Scales the two axes of the paper's plane and keeps its thickness: size 0.5 gives (0.5, 1,
    // 0.5).
    if (engine::Transform* v = view.Get()) v->SetLocalScale(engine::Vector3(size, 1, size));
    if (PaintHitTattooStencil* hit = hitTattooStencil.Get()) hit->SetBrushSize(brushSizeMultiplier * size);
    // Comes after the scaling, so that corner points lying under the view are read at their new
    // places and the hands grip the resized paper's edge.
    if (rightHandGrabPointAnchor && bottomRightPoint)
        rightHandGrabPointAnchor->SetPosition(bottomRightPoint->Position());
    if (leftHandGrabPointAnchor && bottomLeftPoint) leftHandGrabPointAnchor->SetPosition(bottomLeftPoint->Position());
}

bool TattooStencilSticker::IsGrabbable() const {
    const engine::Collider* c = rootCollider.Get();
    return c && c->Enabled();
}

void TattooStencilSticker::SetNonTransparentBaseActive(bool active) {
    if (engine::Renderer* base = nonTransparentBaseView.Get())
        if (auto material = base->GetMaterial())
            material->SetMainColor(active ? nonTransparentBaseActiveColor : nonTransparentBaseInactiveColor);
}

void TattooStencilSticker::ParentGrabPointsToRoot() {
    Voq::Grabbable* g = grabbable.Get();
    if (!g) return;
    // Passing true keeps each point's world pose, so the grip does not jump when the parent
    // changes.
    for (auto& point : g->GrabPoints)
        if (engine::Transform* p = point.Get()) p->SetParent(GetTransform(), true);
}

void TattooStencilSticker::SetStencilViewVisible(bool visible) {
    if (engine::GameObject* icon = stencilIconView.Get()) icon->SetActive(visible);
}

std::string TattooStencilSticker::StencilId() const { return stencilPreset ? stencilPreset->Id() : std::string(); }

void TattooStencilSticker::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* source = _audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void TattooStencilSticker::OnGrab() {
    PlayClip(grabSfx);
    if (PaintHitTattooStencil* hit = hitTattooStencil.Get()) hit->SetIsActive(true);
    // Keeps the world pose while leaving the printer, so later moves of the old parent no longer
    // carry the sticker.
    GetTransform()->SetParent(nullptr, true);
    if (engine::Renderer* base = nonTransparentBaseView.Get()) base->GetGameObject()->SetActive(false);
    _grabTime = Lumbrix::Analytics::TimeUtils::NowUtc();
    Lumbrix::Analytics::TattooStencilAnalytics::TrackGrabEvent(StencilId());
}

// Members are still read after PlacePaper or FadeOutAndDestroy has been called, so this relies on
// Destroy not freeing the object before the method returns.
void TattooStencilSticker::OnRelease() {
    PaintHitTattooStencil* hit = hitTattooStencil.Get();
    PaintHitTattooStencil::StencilHit result;
    if (hit) {
        hit->SetIsActive(false);
        hit->TryToPaintStencil(result);
    }
    const std::string id = StencilId();
    if (!result.hit) {
        FadeOutAndDestroy();
        Lumbrix::Analytics::TattooStencilAnalytics::TrackDropEvent(id, _grabTime, false);
        return;
    }
    const std::string zone = result.raycast.collider ? result.raycast.collider->GetGameObject()->Name() : "";
    const bool hasCollider = result.raycast.collider != nullptr;
    PlacePaper(result.raycast.point);
    if (stencilPreset) OnPresetApplied().Invoke(stencilPreset);
    PlayClip(applySfx);
    Lumbrix::Analytics::TattooStencilAnalytics::TrackDropEvent(id, _grabTime, true);
    // The zone is the name of the object hit; without a collider a null pointer is passed, which
    // keeps "no zone" distinct from an empty name.
    Lumbrix::Analytics::TattooStencilAnalytics::TrackApplyEvent(id, hasCollider ? &zone : nullptr);
}

void TattooStencilSticker::PlacePaper(engine::Vector3 hitPoint) {
    if (engine::Collider* c = rootCollider.Get()) c->SetEnabled(false);
    if (engine::Collider* c = frameCollider.Get()) c->SetEnabled(false);
    // A kinematic body is not moved by forces, so the paper stays on the skin while the animator
    // runs.
    if (engine::Rigidbody* b = body.Get()) b->SetIsKinematic(true);
    if (engine::Renderer* base = transparentBaseView.Get()) base->GetGameObject()->SetActive(false);
    engine::Ref<engine::GameObject> self(GetGameObject());
    // The animator may call this later, when the object could already be gone, hence the check
    // through the reference.
    auto destroy = [self] {
        if (engine::GameObject* o = self.Get()) engine::Object::Destroy(o);
    };
    if (TattooStencilStickerAnimator* a = animator.Get())
        a->ShowPlacePaperAnimationAndDestroy(hitPoint, destroy);
    else
        destroy();
}

void TattooStencilSticker::FadeOutAndDestroy() {
    if (engine::Collider* c = rootCollider.Get()) c->SetEnabled(false);
    if (engine::Collider* c = frameCollider.Get()) c->SetEnabled(false);
    for (engine::Renderer* base : {transparentBaseView.Get(), nonTransparentBaseView.Get()})
        if (base) base->GetGameObject()->SetActive(false);
    if (engine::Rigidbody* b = body.Get()) {
        // The body must be dynamic before the pushes below, as a kinematic one ignores them.
        // VelocityChange disregards mass, so a paper of any weight gets the same upward 1.1 and a
        // random spin of at most 3.
        b->SetIsKinematic(false);
        b->SetUseGravity(true);
        b->AddTorque(engine::Random::InsideUnitSphere() * 3.0f, engine::ForceMode::VelocityChange);
        b->AddForce(engine::Vector3(0, 1.1f, 0), engine::ForceMode::VelocityChange);
    }
    engine::Ref<engine::GameObject> self(GetGameObject());
    auto destroy = [self] {
        if (engine::GameObject* o = self.Get()) engine::Object::Destroy(o);
    };
    if (TattooStencilStickerAnimator* a = animator.Get())
        a->FadeOutAndDestroy(destroy);
    else
        destroy();
}

// Skips the animations and, unlike OnRelease, neither paints nor raises OnPresetApplied nor sends
// a drop event itself.
void TattooStencilSticker::ForceDropAndDestroy() {
    if (engine::Collider* c = rootCollider.Get()) c->SetEnabled(false);
    engine::Object::Destroy(GetGameObject());
}

}  // namespace Game
