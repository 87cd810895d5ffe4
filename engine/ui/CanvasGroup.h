#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine {

template <class T>
struct RecordFields;

/// Fades and gates a UI subtree: alpha multiplies down the tree, and interactable or blocksRaycasts off switches
/// every element below off, up to a group that ignores its parents.
class CanvasGroup : public MonoBehaviour {
public:
    CanvasGroup() = default;
    /// Opacity multiplier, 0..1.
    float Alpha() const { return _alpha; }
    /// Sets the opacity (clamped to 0..1).
    void SetAlpha(float alpha);
    /// Whether selectables below take input.
    bool Interactable() const { return _interactable; }
    /// Sets interactable.
    void SetInteractable(bool value) { _interactable = value; }
    /// Whether graphics below can be hit by the pointer.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    /// Sets blocks raycasts.
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    /// Stops the inheritance of groups above.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    /// Sets ignore parent groups.
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    /// Product of the alphas of the enabled groups over object (1 without groups).
    static float EffectiveAlpha(const GameObject& object);
    /// False when an enabled group over object has interactable off.
    static bool AllowsInteraction(const GameObject& object);
    /// False when an enabled group over object has blocks raycasts off.
    static bool AllowsRaycasts(const GameObject& object);

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
