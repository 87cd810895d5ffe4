#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

/// Places the active chapter panels among its children on an arc facing the player, one panel width apart up to
/// circleFill of a full circle, and places them again after the frame in which one is switched on or off.
class MenuChapterPanelLayout : public engine::MonoBehaviour {
public:
    /// Added at run time to each panel's object: raises its events when the object is enabled or disabled.
    class ActivationListener : public engine::MonoBehaviour {
    public:
        engine::Event<> onEnabled;
        engine::Event<> onDisabled;
        void OnEnabled() override { onEnabled.Invoke(); }
        void OnDisabled() override { onDisabled.Invoke(); }
    };

    float radius = 2.0f;
    float circleFill = 0.25f;
    float panelWidth = 0.9f;
    float scale3 = 1.0f;
    float scale4 = 0.7f;

    bool IsDirty() const { return _isDirty; }
    /// The arc (degrees) that n active panels span.
    float ArcDegrees(int n) const;
    void Arrange();

    void OnCreated() override;
    void OnTransformChildrenChanged() override { _isDirty = true; }
    void OnLateFrame() override;

    ENGINE_FIELDS(MenuChapterPanelLayout, radius, circleFill, panelWidth, scale3, scale4)

private:
    bool _isDirty = true;
};
