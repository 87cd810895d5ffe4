#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace Voq::Samples {

/// A grabbable trolley riding between two end points: the holding hand's trigger or second button drives it to
/// the end, its first button back to the start. It hums while it moves and buzzes the holding controller.
class Zipline : public GrabbableEvents {
public:
    /// Seconds after the last move the hum goes on.
    static constexpr float kSoundHold = 0.1f;

    engine::Ref<engine::Transform> ZiplineStart;
    engine::Ref<engine::Transform> ZiplineEnd;
    float ZiplineSpeed = 1.0f;     ///< metres per second (linear), else fraction per second
    bool UseLinearMovement = true;

    void OnStarted() override;
    void OnFrame() override;
    void OnTrigger(float triggerValue) override;
    void OnButton1() override;
    void OnButton2() override;

    ENGINE_FIELDS(Zipline, ZiplineStart, ZiplineEnd, ZiplineSpeed, UseLinearMovement)

protected:
    /// One step toward pos, facing the far end.
    void moveTowards(engine::Vector3 pos, bool forwardDirection);

private:
    float lastMoveTime = -1.0f;
    bool movingForward = true;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Voq::Samples
