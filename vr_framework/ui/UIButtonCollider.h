#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class Button;
}  // namespace engine

namespace Voq {

/// Lets a finger tip (a collider with a UITrigger) press the UI button above it physically: the key sinks in, the
/// button clicks once on entry and, while held, again after InitialHoldDownDelay and then every HoldDownDelay.
class UIButtonCollider : public engine::MonoBehaviour {
public:
    bool CanBeHeldDown = true;
    float InitialHoldDownDelay = 0.5f;
    float HoldDownDelay = 0.1f;
    bool AnimateKey = true;
    float PressedInZValue = 0.01f;
    float PressInSpeed = 15.0f;

    /// Clicks since the finger came in.
    int ClickCount() const { return clickCount; }

    void OnCreated() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    ENGINE_FIELDS(UIButtonCollider, CanBeHeldDown, InitialHoldDownDelay, HoldDownDelay, AnimateKey, PressedInZValue,
                  PressInSpeed)

protected:
    engine::Ref<engine::Button> uiButton;
    int itemsInTrigger = 0;
    bool readyForDownEvent = true;
    int clickCount = 0;
    float lastPressTime = 0.0f;
    engine::Ref<engine::BoxCollider> boxCollider;
    float colliderInitialCenterZ = 0.0f;

private:
    void Animate(float parentZ, float centreZ, float f);
};

}  // namespace Voq
