#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/paint/IHit.h"

namespace engine {

template <class T>
struct RecordFields;

class Transform;

/// A hit receiver that moves its target to where each hit lands (a line hit's end), previews included, so other
/// receivers after it on the object, and anything else, can read the surface point of the latest hit.
class HitMarker : public MonoBehaviour, public IHitPoint, public IHitLine {
public:
    Transform* Target() const;
    void SetTarget(Transform* target);

    void HandleHitPoint(bool preview, int priority, float pressure, int seed, Vector3 position,
                        Quaternion rotation) override;
    void HandleHitLine(bool preview, int priority, float pressure, int seed, Vector3 position, Vector3 endPosition,
                       Quaternion rotation, bool clip) override;

private:
    friend struct RecordFields<HitMarker>;  // serialized fields, listed where the type registers
    Ref<Transform> _target;
};

}  // namespace engine
