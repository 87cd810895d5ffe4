#pragma once

#include <memory>

#include "core/analytics/TimeUtils.h"
#include "core/scoring/TattooStencilPreset.h"
#include "core/session/GameManager.h"
#include "customer_work/tattoo/PaintHitTattooStencil.h"
#include "customer_work/tattoo/TattooStencilStickerAnimator.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game {

/// A printed paper sticker with one tattoo design. Held against the skin it previews the design there; released
/// within reach of the skin it transfers the design (mirrored from the back), announces it and is pressed away;
/// otherwise it falls, fades and is destroyed. Every sticker goes when the session reaches its results.
class TattooStencilSticker : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::Grabbable> grabbable;
    engine::Ref<engine::Collider> rootCollider, frameCollider;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<Voq::GrabbableSceneEvents> grabbableSceneEvents;
    engine::Ref<PaintHitTattooStencil> hitTattooStencil;
    engine::Ref<TattooStencilStickerAnimator> animator;
    engine::Ref<engine::GameObject> stencilIconView;
    engine::Ref<engine::SpriteRenderer> stencilSpriteRenderer;
    engine::Ref<engine::Transform> view;
    engine::Ref<engine::Renderer> transparentBaseView, nonTransparentBaseView;
    engine::Color nonTransparentBaseActiveColor{1, 1, 1, 1}, nonTransparentBaseInactiveColor{0.6f, 0.6f, 0.6f, 1};
    engine::Ref<engine::Transform> topCenterPoint, bottomCenterPoint, bottomLeftPoint, bottomRightPoint;
    engine::Ref<engine::Transform> rightHandGrabPointAnchor, leftHandGrabPointAnchor;
    float brushSizeMultiplier = 0.075f;
    std::shared_ptr<TattooStencilPreset> stencilPreset;
    float stencilSize = 1.0f;
    std::shared_ptr<engine::AudioClip> grabSfx, applySfx;

    /// Raised once per transferred sticker (the session's tattoo score records it).
    static engine::Event<const std::shared_ptr<TattooStencilPreset>&>& OnPresetApplied() {
        return TattooStencilEvents::OnPresetApplied();
    }

    const std::shared_ptr<TattooStencilPreset>& StencilPreset() const { return stencilPreset; }
    /// Stores the design and shows it on the paper and in the brushes.
    void SetStencilPreset(std::shared_ptr<TattooStencilPreset> preset);
    float StencilSize() const { return stencilSize; }
    /// Scales the paper, sizes the decal and moves the hand anchors to the paper's bottom corners.
    void SetStencilSize(float size);
    bool IsGrabbable() const;
    engine::Rigidbody* Body() const { return body.Get(); }
    engine::Collider* RootCollider() const { return rootCollider.Get(); }
    engine::Transform* TopCenterPoint() const { return topCenterPoint.Get(); }
    engine::Transform* BottomCenterPoint() const { return bottomCenterPoint.Get(); }
    void SetNonTransparentBaseActive(bool active);
    void ParentGrabPointsToRoot();
    void SetStencilViewVisible(bool visible);
    void InitializeStencilImage();
    void FadeOutAndDestroy();
    void ForceDropAndDestroy();

    void OnGrab();
    void OnRelease();

    ENGINE_FIELDS(TattooStencilSticker, grabbable, rootCollider, frameCollider, body, grabbableSceneEvents,
                  hitTattooStencil, animator, stencilIconView, stencilSpriteRenderer, view, transparentBaseView,
                  nonTransparentBaseView, nonTransparentBaseActiveColor, nonTransparentBaseInactiveColor,
                  topCenterPoint, bottomCenterPoint, bottomLeftPoint, bottomRightPoint, rightHandGrabPointAnchor,
                  leftHandGrabPointAnchor, brushSizeMultiplier, stencilPreset, stencilSize, grabSfx, applySfx)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void PlacePaper(engine::Vector3 hitPoint);
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    std::string StencilId() const;

    engine::Ref<engine::AudioSource> _audioSource;
    Lumbrix::Analytics::TimeUtils::UtcTime _grabTime{};
    engine::Ref<Voq::GrabbableSceneEvents> _events;
    engine::Ref<PaintHitTattooStencil> _hit;
    engine::Ref<GameManager> _manager;
    engine::SubscriptionId _grab = 0, _release = 0, _detected = 0, _lost = 0, _state = 0;
};

}  // namespace Game
