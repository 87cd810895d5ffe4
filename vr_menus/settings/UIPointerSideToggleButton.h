#pragma once

#include "customer_work/rig/Player.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "vr_framework/input/InputEnums.h"
#include "vr_menus/widgets/ToggleButton.h"

namespace Game {

/// One button of the pointer-hand choice: on while the saved pointer hand is its own. A click moves the
/// pointer to its hand (a radio button: it never turns itself off) and reports the side now held.
class UIPointerSideToggleButton : public ToggleButton {
public:
    Voq::ControllerHand handSide = Voq::ControllerHand::Right;

    /// Left for Right and Right for Left; any other value raises std::out_of_range naming "controllerHand".
    static Voq::ControllerHand OppositeHandSide(Voq::ControllerHand controllerHand);
    /// The saved pointer hand.
    static Voq::ControllerHand SavedHand();

    bool IsOn() const override { return SavedHand() == handSide; }
    void SetIsOn(bool value) override;
    void OnClick() override;

    ENGINE_FIELDS_WITH_BASE(UIPointerSideToggleButton, ToggleButton, handSide)

private:
    engine::Ref<Player> _player;
};

}  // namespace Game
