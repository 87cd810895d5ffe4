#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace DevTools {

/// A frames-per-second readout: the unscaled frame time smoothed by a tenth per frame, shown as a whole rate.
class FpsMeter final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> text;  ///< the text on the same object when unset
    float fpsDeltaTime = 0.0f;       ///< the smoothed frame time, seconds

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(FpsMeter, text)
};

}  // namespace DevTools
