/*
 * Shows the gun's colour on a material and turns finger touches into colour steps. Initialize must
 * run first, as it stores the gun and the finger colliders that OnTriggerEnter compares against. A
 * touch asks the gun for its next colour, and the gun answers by calling SetColor here, which
 * replays the pop.
 */
#include "customer_work/tools/SkinColorGunPreview.h"

#include <algorithm>

#include "customer_work/tools/SkinColorGun.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/tween/TransformTween.h"

namespace Game {

namespace {
SkinColorGunPreview::FingerColliderSource& Source() {
    // A function-local static is built on first use, so a source can be installed at any point of
    // program start.
    static SkinColorGunPreview::FingerColliderSource source;
    return source;
}
}  // namespace

void SkinColorGunPreview::SetIndexFingerColliderSource(FingerColliderSource source) { Source() = std::move(source); }

void SkinColorGunPreview::Initialize(SkinColorGun* gun) {
    _parentGun = gun;
    _indexFingersColliders.clear();
    // The source is asked once per Initialize; one installed later has no effect on this preview
    // until the next call.
    if (Source())
        for (engine::Collider* c : Source()()) _indexFingersColliders.emplace_back(c);
}

void SkinColorGunPreview::SetColor(engine::Color32 color) {
    if (engine::Renderer* renderer = colorRenderer.Get())
        if (auto material = renderer->GetMaterial()) material->SetColor(BaseColorProperty, color);
    PlayShowAnimation();
}

void SkinColorGunPreview::CancelShowAnimation() {
    if (_showAction.IsAlive()) _showAction.Kill();
}

void SkinColorGunPreview::PlayShowAnimation() {
    CancelShowAnimation();
    engine::Transform* t = view.Get();
    if (!t) return;
    _showAction = engine::TransformTween::Scale(t, engine::Vector3::Zero(), engine::Vector3::One(), 0.35f)
                          .SetEase(engine::Ease::OutBack)
                          .SetLink(t);
}

void SkinColorGunPreview::OnTriggerEnter(engine::Collider& other) {
    // Compares by identity. A reference that no longer resolves gives null, which cannot equal the
    // address of a live collider.
    const bool finger = std::any_of(_indexFingersColliders.begin(), _indexFingersColliders.end(),
                                    [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
    if (!finger) return;
    if (SkinColorGun* gun = _parentGun.Get()) gun->SelectNextColor();
    // The sound follows each finger touch, even when an empty palette leaves the colour unchanged.
    if (engine::AudioSource* sfx = changeColorSfx.Get()) sfx->Play();
}

}  // namespace Game
