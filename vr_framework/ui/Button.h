#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClipResources.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Vector3.h"
#include "vr_framework/ui/InteractableButton.h"

namespace engine {
class AudioSource;
class Rigidbody;
class SpringJoint;
}  // namespace engine

namespace Voq {

class Grabber;
class UITrigger;

/// A push button that travels on its local y between MaxLocalY (up) and MinLocalY (down). An empty hand or a
/// finger tip in its trigger drives it down; otherwise its spring (or, without physics, its own travel) brings it
/// back up. Reaching the down end raises onButtonDown once, returning to the up end onButtonUp.
class Button : public InteractableButton {
public:
    float MinLocalY = 0.25f;
    float MaxLocalY = 0.55f;
    float ClickTolerance = 0.01f;
    bool AllowPhysicsForces = true;
    std::shared_ptr<engine::AudioClip> ButtonClick;
    std::shared_ptr<engine::AudioClip> ButtonClickUp;
    engine::SerializedEvent<> onButtonDown;
    engine::SerializedEvent<> onButtonUp;
    float ButtonSpeed = 15.0f;
    float SpringForce = 1500.0f;

    /// True while the button is down.
    bool ClickingDown() const { return clickingDown; }

    virtual engine::Vector3 GetButtonUpPosition();
    virtual engine::Vector3 GetButtonDownPosition();
    virtual void OnButtonDown();
    virtual void OnButtonUp();

    void OnStarted() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    ENGINE_FIELDS(Button, MinLocalY, MaxLocalY, ClickTolerance, AllowPhysicsForces, ButtonClick, ButtonClickUp,
                  onButtonDown, onButtonUp, ButtonSpeed, SpringForce)

protected:
    std::vector<engine::Ref<Grabber>> grabbers;
    std::vector<engine::Ref<UITrigger>> uiTriggers;
    engine::Ref<engine::SpringJoint> joint;
    bool clickingDown = false;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Vector3 buttonDownPosition;
    engine::Vector3 buttonUpPosition;
};

}  // namespace Voq
