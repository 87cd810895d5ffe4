#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Voq {

class ScreenFader;

/// Darkens the view while the head pushes into geometry: sits on the head's collider and measures how far the head
/// has left its reference point. Held items, jointed colliders and character bodies are ignored for good.
class HeadCollisionFade : public engine::MonoBehaviour {
public:
    /// Measured penetration this frame.
    float FadeDistance = 0.1f;
    /// Penetration up to which the view clears again.
    float FadeOutDistance = 0.045f;
    float MinFade = 0.5f;
    float MaxFade = 0.95f;
    float FadeSpeed = 1.0f;  ///< fade per second
    bool CheckOnlyIfHMDActive = false;
    bool IgnoreHeldGrabbables = true;
    /// Where the head would be without the wall.
    engine::Ref<engine::Transform> DistanceTransform;

    void OnStarted() override;
    void OnLateFrame() override;
    void OnTriggerEnter(engine::Collider& other) override { ContactBegan(other); }
    void OnTriggerExit(engine::Collider& other) override { ContactEnded(other); }
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    /// The fader this drives; the main camera's when the component starts.
    engine::Ref<ScreenFader> fader;

    int Cols() const { return cols; }
    float CurrentFade() const { return currentFade; }

    ENGINE_FIELDS(HeadCollisionFade, FadeOutDistance, MinFade, MaxFade, FadeSpeed, CheckOnlyIfHMDActive,
                  IgnoreHeldGrabbables, DistanceTransform)

protected:
    int cols = 0;
    float currentFade = 0.0f;
    float lastFade = 0.0f;
    /// Colliders touching the head, held weakly: one destroyed mid-contact simply stops counting.
    std::vector<engine::Ref<engine::Collider>> collisions;

private:
    void ContactBegan(engine::Collider& other);
    void ContactEnded(engine::Collider& other);
    bool ShouldIgnore(engine::Collider& other) const;
};

}  // namespace Voq
