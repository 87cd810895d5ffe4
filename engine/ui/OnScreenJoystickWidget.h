#pragma once

#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "engine/platform/OnScreenJoystick.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
struct RecordFields;

class RectTransform;

/// On-screen joystick: this object's rectangle is the round background, a child rectangle the handle. Pointer
/// down and drag move the handle and set Direction() (-1..1 per axis); release recentres it.
class OnScreenJoystickWidget : public MonoBehaviour,
                               public IPointerDownHandler,
                               public IDragHandler,
                               public IPointerUpHandler,
                               public IInitializePotentialDragHandler {
public:
    OnScreenJoystickWidget() = default;
    /// The handle (null: none drawn).
    void SetHandle(RectTransform* handle);
    /// Authored options.
    const OnScreenJoystickSettings& Settings() const { return _settings; }
    /// Sets the options.
    void SetSettings(const OnScreenJoystickSettings& settings);
    /// Both axes.
    Vector2 Direction() const { return _model ? _model->Direction() : Vector2::Zero(); }
    /// Horizontal axis.
    float Horizontal() const { return Direction().x; }
    /// Vertical axis.
    float Vertical() const { return Direction().y; }
    /// True while a pointer holds it.
    bool IsWorking() const { return _model && _model->IsWorking(); }
    /// Lets go (as if the pointer lifted).
    void Release();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDisabled() override { Release(); }

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    void Sync();
    float PixelsPerUnit() const;
    Ref<RectTransform> _handle;
    OnScreenJoystickSettings _settings;
    std::optional<OnScreenJoystick> _model;
    int _pointerId = 0;
    Vector2 _restPosition;
    bool _haveRest = false;
};

}  // namespace engine
