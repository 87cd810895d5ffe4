#pragma once

#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class AudioSource;
class Text;
class Transform;
}  // namespace engine

namespace Voq::Samples {

class Arrow;

/// One haptic step of the bow's draw.
struct DrawDefinition {
    float DrawPercentage = 0.0f;
    float HapticAmplitude = 0.0f;
    float HapticFrequency = 0.0f;
};

/// The sample bow. One hand holds it; the other takes an arrow at the string (a new one from the nock, or a held
/// one brought there), draws and lets go. The arrow leaves with BowForce times the distance between bow and hand;
/// haptics step up with the draw, and the bow model turns along the nocked arrow.
class Bow : public GrabbableEvents {
public:
    float BowForce = 50.0f;  ///< arrow speed per metre of string distance
    bool AlignBowToArrow = true;
    engine::Ref<engine::Transform> BowModel;
    engine::Ref<engine::Transform> ArrowRest;
    engine::Ref<engine::Transform> ArrowRestLeftHanded;  ///< used while the bow is in the right hand
    bool CanGrabArrowFromKnock = true;
    std::string ArrowTemplateName = "Arrow2";  ///< packaged template of a new arrow
    engine::Ref<engine::Transform> ArrowKnock;
    bool IgnoreXPosition = false;
    bool IgnoreYPosition = false;
    bool AllowNegativeZ = true;
    bool CanGrabArrow = false;  ///< a free hand is at the string
    engine::Ref<Grabber> ClosestGrabber;
    engine::Ref<Arrow> GrabbedArrow;
    float MaxStringDistance = 0.3f;  ///< full draw, metres
    float StringDistance = 0.0f;     ///< bow to drawing hand, metres
    engine::Ref<engine::Text> PercentageUI;
    float AlignBowSpeed = 20.0f;

    /// Draw in percent of MaxStringDistance.
    float DrawPercent() const { return _drawPercent; }
    const std::vector<DrawDefinition>& DrawDefinitions() const { return drawDefs; }

    void OnStarted() override;
    void OnFrame() override;
    void OnRelease() override;

    /// Nocks an arrow for ClosestGrabber (nothing without one).
    void GrabArrow(Arrow* arrow);
    /// Shoots the nocked arrow.
    void ReleaseArrow();

    virtual void alignArrow();
    virtual void alignBow();
    virtual void ResetBowAlignment();

    ENGINE_FIELDS(Bow, BowForce, AlignBowToArrow, BowModel, ArrowRest, ArrowRestLeftHanded, CanGrabArrowFromKnock,
                  ArrowTemplateName, ArrowKnock, IgnoreXPosition, IgnoreYPosition, AllowNegativeZ, MaxStringDistance,
                  PercentageUI, AlignBowSpeed)

protected:
    bool BowHeld() const;
    engine::Transform* ActiveArrowRest() const;
    float OtherHandTrigger() const;
    float GrabArrowInput() const;
    void UpdateDrawPercent();
    void CheckDrawHaptics();
    void ResetArrowFromKnock();
    void SetKnockPosition();
    void ResetStringPosition();

    engine::Ref<Grabbable> arrowGrabbable;
    engine::Ref<Grabber> arrowGrabber;
    float _drawPercent = 0.0f;
    float _lastDrawPercent = 0.0f;
    float _lastDrawHaptic = -1.0f;
    float _lastDrawHapticTime = -1.0e9f;
    bool playedDrawSound = false;
    engine::Vector3 initialKnockPosition;
    bool holdingArrow = false;
    engine::Ref<Grabbable> bowGrabbable;
    std::vector<DrawDefinition> drawDefs;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Voq::Samples
