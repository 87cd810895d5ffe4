#pragma once

#include <memory>

#include "engine/audio/AudioClipResources.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class Rigidbody;
class Text;
}  // namespace engine

namespace Voq {

/// Reports a hinge's local y angle (0..360) through onHingeChange and, with SnapToDegrees, snaps a graphic to
/// steps of SnapDegrees with a click, a pulse of the holding hand and onHingeSnapChange.
class HingeHelper : public GrabbableEvents {
public:
    bool SnapToDegrees = false;
    float SnapDegrees = 5.0f;
    engine::Ref<engine::Transform> SnapGraphics;
    std::shared_ptr<engine::AudioClip> SnapSound;
    float RandomizePitch = 0.001f;
    float SnapHaptics = 0.5f;
    engine::Ref<engine::Text> LabelToUpdate;
    FloatEvent onHingeChange;
    FloatEvent onHingeSnapChange;

    void OnStarted() override;
    void OnFrame() override;
    void OnRelease() override;

    ENGINE_FIELDS(HingeHelper, SnapToDegrees, SnapDegrees, SnapGraphics, SnapSound, RandomizePitch, SnapHaptics,
                  LabelToUpdate, onHingeChange, onHingeSnapChange)

protected:
    engine::Ref<engine::Rigidbody> rigid;
    float _lastDegrees = 0.0f;
    float _lastSnapDegrees = 0.0f;

private:
    void OnSnapChange(float snapped);
};

}  // namespace Voq
