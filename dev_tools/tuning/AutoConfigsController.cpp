/*
 * Connects the close and reset buttons to the window when the host is created, then moves each
 * into the tools row. Closing hides the window. Resetting goes through a question, the reset
 * itself, a rebuild of the views and a closing message in the same popup.
 */
#include "dev_tools/tuning/AutoConfigsController.h"

#include "dev_tools/tuning/AutoConfigManager.h"

namespace DevTools::Tuning {

void AutoConfigsController::OnCreated() {
    if (!WindowController) return;
    if (CloseConfigsButton) {
        CloseConfigsButton->OnClick().AddListener([this] {
            if (WindowController) WindowController->Hide();
        });
        WindowController->AddTool(CloseConfigsButton->GetGameObject(), 100);
    }
    if (ResetConfigsButton) {
        ResetConfigsButton->OnClick().AddListener([this] {
            if (!ModalPopup) return;
            ModalPopup->Show(
                    "Are you sure want to reset AutoConfigs to default values?",
                    [this] {
                        // The reset comes before the refresh, so the rebuilt views start from the
                        // reset values.
                        AutoConfigManager::ResetAutoConfigs();
                        if (WindowController) WindowController->Refresh();
                        if (ModalPopup)
                            ModalPopup->Show(
                                    "Reset AutoConfigs: DONE", [] {}, nullptr);
                    },
                    [] {});
        });
        WindowController->AddTool(ResetConfigsButton->GetGameObject(), 0);
    }
}

}  // namespace DevTools::Tuning
