#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vr_framework/input/InputEnums.h"
#include "vr_framework/ui/UIPointer.h"

namespace Voq {

/// Shows one of several interchangeable hand models per hand (each child of a holder is one model), steps to the
/// next on a controller binding, remembers the choice under "HandSelection" when asked to, and rewires the hand
/// controllers' animators and the UI pointer for the chosen model.
class HandModelSelector : public engine::MonoBehaviour {
public:
    /// Preferences key of the chosen model index.
    static constexpr const char* kPrefsKey = "HandSelection";

    int DefaultHandsModel = 1;
    bool LoadHandSelectionFromPrefs = false;
    ControllerBinding ToggleHandsInput = ControllerBinding::RightThumbstickDown;
    engine::Ref<engine::Transform> LeftHandGFXHolder;
    engine::Ref<engine::Transform> RightHandGFXHolder;
    /// Optional full-body rig, shown only with models whose name contains "IK".
    engine::Ref<engine::GameObject> IKBody;

    int SelectedHandGFX() const { return _selectedHandGFX; }
    engine::Transform* ActivatedLeftModel() const { return activatedLeftModel.Get(); }
    engine::Transform* ActivatedRightModel() const { return activatedRightModel.Get(); }

    /// Shows model pair childIndex (past the last wraps to the first); with save, stores the index.
    void ChangeHandsModel(int childIndex, bool save);
    /// Rebuilds the model lists from the holders' children, in child order.
    void CacheHandModels();

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(HandModelSelector, DefaultHandsModel, LoadHandSelectionFromPrefs, ToggleHandsInput, LeftHandGFXHolder,
                  RightHandGFXHolder, IKBody)

protected:
    int _selectedHandGFX = 0;
    engine::Ref<UIPointer> uiPoint;
    std::vector<engine::Ref<engine::Transform>> leftHandModels;
    std::vector<engine::Ref<engine::Transform>> rightHandModels;
    engine::Ref<engine::Transform> activatedLeftModel;
    engine::Ref<engine::Transform> activatedRightModel;
};

}  // namespace Voq
