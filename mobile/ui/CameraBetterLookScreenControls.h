#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game::Mobile {

/// The camera controls of the better-look screen. That screen hides itself when it starts and is never shown, so
/// hiding is all that reaches them: it clears their camera flag and leaves the camera alone.
class CameraBetterLookScreenControls : public engine::MonoBehaviour {
public:
    void OnHide() { _cameraActive = false; }
    bool CameraActive() const { return _cameraActive; }

private:
    bool _cameraActive = false;
};

}  // namespace Game::Mobile
