/*
 * Runs one tween from 0 to 1 and feeds its value through curves to the hardness and opacity of two
 * paint brushes. Play calls Stop first, so a restart never leaves two tweens writing to the same
 * brushes. The brush root stays active until the tween completes or Stop runs; particles are only
 * started here, and neither ending touches them.
 */
#include "mobile/ui/HairAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/paint/PaintSphere.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Mobile {

void HairAnimator::OnStarted() { Stop(); }

void HairAnimator::Stop() {
    _animationAction.Kill();
    if (engine::GameObject* root = brushRoot.Get()) root->SetActive(false);
}

// t runs from 0 to 1 whatever the duration, so the curves need their keys in that range, not in
// seconds.
void HairAnimator::Apply(float t) {
    if (affectHeight)
        if (engine::PaintSphere* brush = heightBrush.Get()) {
            brush->SetHardness(heightHardnessCurve.Evaluate(t));
            brush->SetOpacity(heightOpacityCurve.Evaluate(t));
        }
    if (affectColor)
        if (engine::PaintSphere* brush = colorBrush.Get()) {
            brush->SetHardness(colorHardnessCurve.Evaluate(t));
            brush->SetOpacity(colorOpacityCurve.Evaluate(t));
        }
}

void HairAnimator::Play() {
    Stop();
    if (engine::GameObject* root = brushRoot.Get()) root->SetActive(true);
    engine::Ref<HairAnimator> self(this);
    _animationAction = engine::Tween::Value(0.0f, 1.0f, duration,
                                            [self](float t) {
                                                if (HairAnimator* a = self.Get()) a->Apply(t);
                                            })
                               .OnComplete([self] {
                                   // The tween is ending by itself: only the brushes are left to hide.
                                   if (HairAnimator* a = self.Get())
                                       if (engine::GameObject* root = a->brushRoot.Get()) root->SetActive(false);
                               })
                               .SetLink(this);
    if (playParticles)
        for (auto& system : particles)
            if (engine::ParticleSystem* p = system.Get()) p->Play();
}

}  // namespace Game::Mobile
