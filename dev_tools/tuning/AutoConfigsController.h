#pragma once

#include "dev_tools/tuning/AutoConfigsModalPopup.h"
#include "dev_tools/tuning/AutoConfigsWindowController.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace DevTools::Tuning {

/// Host of the tuning window: wires the close button (tools place 100) and the reset button (place 0, behind a
/// confirmation) when created.
class AutoConfigsController : public engine::MonoBehaviour {
public:
    engine::Ref<AutoConfigsWindowController> WindowController;  ///< authored
    engine::Ref<AutoConfigsModalPopup> ModalPopup;              ///< authored
    engine::Ref<AutoConfigsModalWaitPopup> WaitPopup;           ///< authored
    engine::Ref<engine::Button> ResetConfigsButton;             ///< authored
    engine::Ref<engine::Button> CloseConfigsButton;             ///< authored

    void OnCreated() override;

    ENGINE_FIELDS(AutoConfigsController, WindowController, ModalPopup, WaitPopup, ResetConfigsButton,
                  CloseConfigsButton)
};

}  // namespace DevTools::Tuning
