#pragma once

#include "engine/events/Event.h"

namespace Game {

/// Turns the scattered enter and exit events of several pointer receivers into one hover state, changed at most
/// once per Handle (once a frame): an enter and an exit in the same frame keep a hovered panel hovered.
class PanelHoverData {
public:
    explicit PanelHoverData(bool isHovered = false) : _isHovered(isHovered) {}

    engine::Event<> OnHoverEnter;
    engine::Event<> OnHoverExit;

    bool IsHovered() const { return _isHovered; }
    void AddHoverEnterEvent() { _anyHoverEnterEvent = true; }
    void AddHoverExitEvent() { _anyHoverExitEvent = true; }

    void Handle() {
        if (_isHovered)
            HandleHovered();
        else
            HandleNonHovered();
        Reset();
    }
    void HandleHovered() {
        if (_anyHoverEnterEvent || !_anyHoverExitEvent) return;
        _isHovered = false;
        OnHoverExit.Invoke();
    }
    void HandleNonHovered() {
        if (!_anyHoverEnterEvent) return;
        _isHovered = true;
        OnHoverEnter.Invoke();
    }
    void Reset() { _anyHoverEnterEvent = _anyHoverExitEvent = false; }
    void Clear() { _isHovered = _anyHoverEnterEvent = _anyHoverExitEvent = false; }

private:
    bool _isHovered;
    bool _anyHoverEnterEvent = false;
    bool _anyHoverExitEvent = false;
};

}  // namespace Game
