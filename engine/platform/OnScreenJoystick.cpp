/*
 * Turns pointer events into a direction of length 0 to 1. A press may move and show the background
 * and then counts as a drag, each drag recomputes the input from the current centre, and a release
 * zeroes it. The handle is not stored but derived from centre and input, so it cannot drift from
 * them.
 */
#include "engine/platform/OnScreenJoystick.h"

#include <algorithm>

namespace engine {

OnScreenJoystick::OnScreenJoystick(Vector2 centre, float radius, Settings settings)
    : _settings(settings),
      _startCentre(centre),
      _centre(centre),
      _radius(std::max(radius, 1.0f)),
      _visible(!settings.hideWhenNotActive) {}

void OnScreenJoystick::SetSettings(const Settings& settings) {
    _settings = settings;
    // During a touch the visibility is left alone; OnPointerUp applies the new option.
    if (!_working) _visible = !settings.hideWhenNotActive;
}

void OnScreenJoystick::OnPointerDown(Vector2 screenPoint) {
    // Must precede OnDrag: with the centre already under the finger, the first input is zero.
    if (_settings.moveToTapPoint) _centre = screenPoint;
    if (_settings.hideWhenNotActive) _visible = true;
    _working = true;
    OnDrag(screenPoint);
}

void OnScreenJoystick::OnDrag(Vector2 screenPoint) {
    Vector2 offset((screenPoint.x - _centre.x) / _radius, (screenPoint.y - _centre.y) / _radius);
    float length = offset.Magnitude();
    // Deflection past the dead zone is not rescaled: with deadZone 0.2, 0.2 reads zero but 0.3
    // reads 0.3.
    if (length <= _settings.deadZone || length == 0.0f)
        _input = Vector2::Zero();
    else if (length > 1.0f)
        _input = Vector2(offset.x / length, offset.y / length);
    else
        _input = offset;
}

void OnScreenJoystick::OnPointerUp() {
    if (_settings.hideWhenNotActive) _visible = false;
    if (_settings.restorePosOnRelease) _centre = _startCentre;
    _input = Vector2::Zero();
    _working = false;
}

Vector2 OnScreenJoystick::HandlePosition() const {
    float reach = _radius * _settings.handleRange;
    return Vector2(_centre.x + _input.x * reach, _centre.y + _input.y * reach);
}

}  // namespace engine
