#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// The reset-progress button with its warning popup; authored buttons call its operations. Confirming replaces
/// the progress, user and metadata records with fresh ones, each saved at once.
class ResetProgress : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> mainSettingsPanel;
    engine::Ref<engine::GameObject> resetWarningPopup;
    engine::Ref<engine::GameObject> particleEffect;  ///< template

    void OnClickResetProgressButton() { ResetWarningPopup(true); }
    void ResetWarningPopup(bool showPopup);
    void ConfirmResetData();
    void CancelResetData() { ResetWarningPopup(false); }
    void LockMenuPanels() {}

    /// Hides the popup and makes it a root object that keeps its world placement.
    void OnStarted() override;

    ENGINE_FIELDS(ResetProgress, mainSettingsPanel, resetWarningPopup, particleEffect)
};

}  // namespace Game
