#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"

namespace Game::Mobile {

class CameraEditModeControls;
class ZoomSlider;

/// Pinching zooms in EditMode while the tool is off and the camera joystick is free: the zoom value follows the
/// pinch, clamped to 0..1.
class EditModeZoomInput : public engine::MonoBehaviour {
public:
    /// Slider units per unit of pinch (1/200 inch).
    float zoomSpeed = 0.01f;
    engine::Ref<ZoomSlider> zoomSlider;
    /// The edit-mode camera controls whose joystick blocks pinching while worked.
    engine::Ref<CameraEditModeControls> cameraControls;
    /// Shows the zoom slider with its buttons while a tool is held, beside pinching (where there is no second finger,
    /// as with a mouse); off, pinching is the only zoom control.
    bool showZoomSlider = false;
    engine::SerializedEvent<> onZoom;

    engine::SerializedEvent<>& OnZoom() { return onZoom; }
    bool CanPinch() const;
    float CurrentZoomValue01() const;
    void SetCurrentZoomValue01(float value);
    void HandlePinchStart();
    /// dist: how much the fingers closed since the previous frame (positive while closing).
    void HandlePinch(float dist);
    /// The player moved the shown slider or tapped one of its buttons: that is zooming too.
    void HandleSliderChanged();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(EditModeZoomInput, zoomSpeed, zoomSlider, cameraControls, showZoomSlider)

private:
    engine::ScopedSubscription _pinchStart, _pinch;
    engine::SubscriptionId _sliderChanged = 0;
    bool _pinching = false;  // the value is being set by a pinch, which reports its own zoom
};

}  // namespace Game::Mobile
