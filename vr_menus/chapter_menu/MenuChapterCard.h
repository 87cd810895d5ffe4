#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "vr_menus/chapter_menu/MenuPanel.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine

namespace Zib::Corvella {

/// A chapter card with a star-progress slider and a one-time unlock effect. Its state is decided by a routine
/// on the GlobalManager that re-reads the saves in the menu scene; the effect plays the first time the card shows
/// its chapter unlocked and clears the chapter's just-unlocked flag.
class MenuChapterCard : public MenuPanel {
public:
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::GameObject> unlockParticles;  ///< template
    engine::Ref<engine::Transform> unlockParticlesPoint;
    float particleDelay = 1.0f;

    /// Build index of the menu scene, the only scene in which cards re-evaluate.
    static constexpr int MenuSceneBuildIndex = 1;

    void UpdateProgressSlider();
    /// After particleDelay: hides the slider and spawns the unlock effect.
    void UnlockPanelDelay();
    void SpawnUnlockedParticles();
    void LockPanel() { HandleAvailability(); }
    void DebugLoadScene() { OnPointerClick(nullptr); }

    engine::Routine Started() override;
    void HandleAvailability() override;
    void OnDestroyed() override;

    ENGINE_FIELDS_WITH_BASE(MenuChapterCard, MenuPanel, progressSlider, unlockParticles, unlockParticlesPoint,
                            particleDelay)

protected:
    void UpdateState(State oldState) override;

private:
    static engine::Routine Availability(engine::Ref<MenuChapterCard> card);
    void SetSliderVisible(bool visible);
    engine::Tween _unlockDelay;
};

}  // namespace Zib::Corvella
