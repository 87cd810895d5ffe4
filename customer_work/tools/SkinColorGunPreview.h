#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
}

namespace Game {

class SkinColorGun;

/// The skin-colour gun's colour window: shows the current colour with a pop, and touching it with an index finger
/// steps the gun to its next colour.
class SkinColorGunPreview : public engine::MonoBehaviour {
public:
    static constexpr const char* BaseColorProperty = "_BaseColor";
    /// The colliders of the player's index fingers (the headset rig installs the look-up; none by default).
    using FingerColliderSource = std::function<std::vector<engine::Collider*>()>;
    static void SetIndexFingerColliderSource(FingerColliderSource source);

    engine::Ref<engine::Transform> view;
    engine::Ref<engine::Renderer> colorRenderer;
    engine::Ref<engine::AudioSource> changeColorSfx;

    void Initialize(SkinColorGun* gun);
    void SetColor(engine::Color32 color);
    void PlayShowAnimation();
    void CancelShowAnimation();

    void OnTriggerEnter(engine::Collider& other) override;

    ENGINE_FIELDS(SkinColorGunPreview, view, colorRenderer, changeColorSfx)

protected:
    void OnDestroyed() override { CancelShowAnimation(); }

private:
    engine::Ref<SkinColorGun> _parentGun;
    engine::Tween _showAction;
    std::vector<engine::Ref<engine::Collider>> _indexFingersColliders;
};

}  // namespace Game
