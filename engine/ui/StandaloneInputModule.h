#pragma once

#include "engine/ui/BaseInputModule.h"

namespace engine {

/// Mouse (left button, wheel) and touch (every finger) input for the UI, plus enter/escape as submit/cancel on the
/// selected object. Touch wins over the mouse while fingers are down.
class StandaloneInputModule : public BaseInputModule {
public:
    StandaloneInputModule() = default;
    void Process() override;

private:
    void ProcessMouse();
    void ProcessTouches();
    bool _mouseSeen = false;
    Vector2 _lastMouse;
};

}  // namespace engine
