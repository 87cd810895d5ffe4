#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// Authored options of an on-screen joystick.
struct OnScreenJoystickSettings {
    float handleRange = 1.0f;          ///< how far the handle travels, in background radii
    float deadZone = 0.0f;             ///< deflection (0..1) below which the input reads zero
    bool moveToTapPoint = false;       ///< pointer down moves the background to the touch
    bool hideWhenNotActive = false;    ///< background shown only while touched
    bool restorePosOnRelease = false;  ///< pointer up puts the background back where it started
};

/// Value model of an on-screen joystick: a round background with a handle, driven by pointer events in screen pixels.
/// The UI draws BackgroundPosition/HandlePosition and forwards its pointer events here.
class OnScreenJoystick {
public:
    /// Authored options.
    using Settings = OnScreenJoystickSettings;

    /// A joystick whose background is centred at centre with radius pixels (at least 1).
    OnScreenJoystick(Vector2 centre, float radius, Settings settings = {});

    /// Touch starts: moves/shows the background as configured, then treats the touch as a drag.
    void OnPointerDown(Vector2 screenPoint);
    /// Touch moves: input is the offset from the centre in radii, clamped to length 1, zero inside the dead zone.
    void OnDrag(Vector2 screenPoint);
    /// Touch ends (also used to release from code): hides/restores as configured, zeroes the input, centres the handle.
    void OnPointerUp();

    /// Horizontal axis in -1..1.
    float Horizontal() const { return _input.x; }
    /// Vertical axis in -1..1 (up positive).
    float Vertical() const { return _input.y; }
    /// Both axes.
    Vector2 Direction() const { return _input; }
    /// True from pointer down until pointer up.
    bool IsWorking() const { return _working; }
    /// Centre of the background, pixels.
    Vector2 BackgroundPosition() const { return _centre; }
    /// Centre of the handle, pixels.
    Vector2 HandlePosition() const;
    /// Whether the background is drawn.
    bool BackgroundVisible() const { return _visible; }
    /// The options.
    const Settings& GetSettings() const { return _settings; }
    /// Replaces the options.
    void SetSettings(const Settings& settings);

private:
    Settings _settings;
    Vector2 _startCentre;
    Vector2 _centre;
    float _radius;
    Vector2 _input;
    bool _working = false;
    bool _visible = true;
};

}  // namespace engine
