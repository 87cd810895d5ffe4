#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Coroutine.h"
#include "vr_menus/chapter_menu/MenuCardData.h"
#include "vr_menus/chapter_menu/MenuItem.h"

namespace engine {
class Animator;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace Zib::Corvella {

/// A chapter entry drawn as a card whose background, outline and lines fade between the deselected, selected
/// and locked colours while it is pointed at.
class MenuPanel : public MenuItem {
public:
    std::shared_ptr<MenuCardData> menuCardData;
    engine::Ref<engine::Animator> playButtonAnimator;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> outlineImage;
    engine::Ref<engine::Image> linesImage;
    engine::Ref<engine::GameObject> lockedIcon;
    engine::Ref<engine::Animator> panelAnimator;
    engine::Ref<engine::Text> playText;
    float lerpTime = 1.0f;

    /// Restarts the play button's highlight animation.
    void StartHighlightAnimation();
    /// Fades target's colour to targetColor over duration, one step a frame, ending exactly on it.
    static engine::Routine LerpColor(engine::Ref<engine::Graphic> target, engine::Color targetColor, float duration);
    /// Fades a graphic's alpha in (0 to 1) or out (1 to 0) over duration; no entry starts it.
    static engine::Routine AlphaFade(engine::Ref<engine::Graphic> target, bool toggleOn, float duration);

    engine::Color SelectedBackgroundColor() const { return Card().selectedBackgroundColor; }
    engine::Color DeselectedBackgroundColor() const { return Card().deselectedBackgroundColor; }
    engine::Color SelectedOutlineColor() const { return Card().selectedOutlineColor; }
    engine::Color DeselectedOutlineColor() const { return Card().deselectedOutlineColor; }
    engine::Color SelectedLinesColor() const { return Card().selectedLinesColor; }
    engine::Color DeselectedLinesColor() const { return Card().deselectedLinesColor; }
    engine::Color LockedOutlineColor() const { return Card().lockedOutlineColor; }
    engine::Color LockedLinesColor() const { return Card().lockedLinesColor; }

    engine::Routine Started() override;
    void OnPointerEntered(engine::PointerEventData* data) override;
    void OnPointerExit(engine::PointerEventData* data) override;
    void OnPointerClick(engine::PointerEventData* data) override;
    void PlaySelectedSound() override;

    ENGINE_FIELDS_WITH_BASE(MenuPanel, MenuItem, menuCardData, playButtonAnimator, backgroundImage, outlineImage,
                            linesImage, lockedIcon, panelAnimator, playText, lerpTime)

protected:
    void UpdateState(State oldState) override;

private:
    const MenuCardData& Card() const;
    /// Stops the running fades (unless a load runs) and fades to the three colours.
    void FadeTo(engine::Color background, engine::Color outline, engine::Color lines);
    engine::Coroutine _backgroundFade, _outlineFade, _linesFade;
};

}  // namespace Zib::Corvella
