#pragma once

#include "engine/events/SerializedEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
struct RecordFields;

class RectTransform;

/// A value between a minimum and a maximum picked by dragging along the widget.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    /// Which way the value grows.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;
    /// Value in MinValue()..MaxValue().
    float Value() const { return _value; }
    /// Sets the value (clamped, rounded when whole numbers), firing OnValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    /// Sets the value without firing OnValueChanged.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// Lower end.
    float MinValue() const { return _min; }
    /// Sets the lower end (the value is re-clamped, with notification).
    void SetMinValue(float value) {
        _min = value;
        Set(_value, true);
    }
    /// Upper end.
    float MaxValue() const { return _max; }
    /// Sets the upper end.
    void SetMaxValue(float value) {
        _max = value;
        Set(_value, true);
    }
    /// Whether the value is rounded to integers.
    bool WholeNumbers() const { return _wholeNumbers; }
    /// Sets whole numbers.
    void SetWholeNumbers(bool value) {
        _wholeNumbers = value;
        Set(_value, true);
    }
    /// Value as 0..1 of the range.
    float NormalizedValue() const;
    /// Sets the value from 0..1 of the range.
    void SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * t); }
    /// Direction.
    Direction GetDirection() const { return _direction; }
    /// Sets the direction.
    void SetDirection(Direction d) {
        _direction = d;
        UpdateVisuals();
    }
    /// Rectangle stretched to show the value (null: none).
    void SetFillRect(RectTransform* rect);
    /// Rectangle moved to the value (null: none).
    void SetHandleRect(RectTransform* rect);
    /// Fired with the new value.
    SerializedEvent<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    SerializedEvent<float> _onValueChanged;
};

}  // namespace engine
