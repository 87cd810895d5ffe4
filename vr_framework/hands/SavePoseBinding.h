#pragma once

#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/InputAction.h"
#include "vr_framework/hands/HandPoser.h"

namespace Voq {

/// Saves the poser's current hand as a new pose each time SaveInput is triggered (an authoring aid).
class SavePoseBinding : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::InputAction> SaveInput;
    std::string SaveNamePrefix = "HandPose";
    bool ShowKeybindingToolTip = true;
    engine::Ref<HandPoser> handPoser;

    void OnStarted() override {
        handPoser = GetComponent<HandPoser>();
        if (SaveInput) SaveInput->Enable();
    }
    void OnFrame() override;
};

}  // namespace Voq
