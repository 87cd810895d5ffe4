#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/paint/PaintSphere.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Coroutine.h"
#include "engine/ui/Image.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game {

/// A spray can that steps through colour presets on the first face button while held: the can's label, the
/// particles, the painting brush and a short-lived display of the current and the next preset follow the preset.
/// A second press within 0.1 s of a switch is ignored. Without presets the button does nothing.
class UniversalSpraycan : public engine::MonoBehaviour {
public:
    static constexpr const char* SprayColorProperty = "_SprayColor";

    std::vector<engine::Color> labelColors, particleColors, paintSpereColors;
    std::shared_ptr<engine::Material> canMaterial;
    engine::Ref<engine::PaintSphere> canColor;
    engine::Ref<engine::GameObject> colorDisplay;
    engine::Ref<engine::Image> currentColor, nextColor;

    void SwitchPreset();
    void SetColor(int index);
    int CurrentIndex() const { return currentIndex; }

    ENGINE_FIELDS(UniversalSpraycan, labelColors, particleColors, paintSpereColors, canMaterial, canColor, colorDisplay,
                  currentColor, nextColor)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Routine SwitchRoutine();
    engine::Routine DisplayRoutine();

    engine::Ref<Voq::GrabbableSceneEvents> events;
    engine::Ref<engine::ParticleSystem> canParticles;
    engine::Ref<engine::Animator> anim;
    engine::Coroutine _displayRoutine;
    engine::SubscriptionId _buttonListener = 0;
    int currentIndex = 0;
    bool canSwitch = true;
};

}  // namespace Game
