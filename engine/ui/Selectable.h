#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
struct RecordFields;

class Graphic;

/// Visual state of a selectable.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// Tint colours of the selection states.
struct ColorBlock {
    Color normalColor = Color::White();                 ///< resting
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};  ///< pointer over
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};      ///< pointer down
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};     ///< selected
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};     ///< not interactable
};

/// Base of the interactive widgets: interactable switch (also gated by canvas groups), hover/press/selection state
/// and a colour tint on a target graphic.
class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    /// The widget's own switch.
    bool Interactable() const { return _interactable; }
    /// Sets the switch.
    void SetInteractable(bool value);
    /// Interactable, active and not switched off by a canvas group.
    bool IsInteractable() const;
    /// Graphic the tint goes on (null: none).
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    /// Sets the tinted graphic.
    void SetTargetGraphic(Graphic* graphic);
    /// Tint colours.
    const ColorBlock& Colors() const { return _colors; }
    /// Sets the tint colours.
    void SetColors(const ColorBlock& colors);
    /// State now.
    SelectionState CurrentSelectionState() const;
    /// Makes it the selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    Selectable() = default;
    /// Re-applies the tint.
    void UpdateVisual();

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
};

}  // namespace engine
