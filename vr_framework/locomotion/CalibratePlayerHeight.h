#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/InputAction.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

/// Shifts the body offset so that the player's real head height reads as a desired height.
class CalibratePlayerHeight : public engine::MonoBehaviour {
public:
    float DesiredPlayerHeight = 1.65f;
    /// Found among the children when unset.
    engine::Ref<VoqPlayerController> PlayerController;
    bool CalibrateOnStart = true;
    /// Optional action that calibrates when performed.
    std::shared_ptr<engine::InputAction> CalibrateHeightAction;

    void OnStarted() override;
    void OnDestroyed() override;

    void CalibrateHeight();
    void CalibrateHeight(float calibrateHeight);
    /// The controller's head height; 0 without a controller.
    float GetCurrentPlayerHeight() const;
    void ResetPlayerHeight();
    virtual void SetInitialOffset();

    ENGINE_FIELDS(CalibratePlayerHeight, DesiredPlayerHeight, PlayerController, CalibrateOnStart)

private:
    engine::Routine CalibrateSoon();

    float _initialOffset = 0.0f;
    engine::SubscriptionId _actionSubscription = 0;
};

}  // namespace Voq
