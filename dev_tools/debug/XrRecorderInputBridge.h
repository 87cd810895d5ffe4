#pragma once

#include "engine/events/Event.h"
#include "vr_framework/input/InputBridge.h"

namespace DevTools {

/// The controller input bridge of recording and replay: its live update can be switched off so that replayed values
/// written into it stay; it reports every update either way.
class XrRecorderInputBridge final : public Voq::InputBridge {
public:
    bool allowUpdateInput = true;
    /// Raised after every update, also while live updates are off.
    engine::Event<> OnUpdated;

    /// The shared bridge as this type, or null when it is another bridge (or none).
    static XrRecorderInputBridge* BridgeInstance() { return dynamic_cast<XrRecorderInputBridge*>(Instance()); }
    void SetAllowUpdateInput(bool allow) { allowUpdateInput = allow; }

    void UpdateInputs() override {
        if (allowUpdateInput) Voq::InputBridge::UpdateInputs();
        OnUpdated.Invoke();
    }
};

}  // namespace DevTools
