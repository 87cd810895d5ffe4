#pragma once

#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/paint/IHit.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"

namespace Game {

/// A named extra decal brush of a spray.
struct DecalObject {
    std::string name;
    engine::Ref<engine::PaintDecal> decal;
    ENGINE_FIELDS(DecalObject, name, decal)
};

/// Widens a spray with the distance from its nozzle to the surface: on every hit its brushes' radii follow the
/// distance, from minSize at the nozzle to maxSize at the distance it had when it started and beyond.
class SpraySizeChange : public engine::MonoBehaviour, public engine::IHitPoint, public engine::IHitLine {
public:
    engine::Ref<engine::Transform> startingPoint, collisionPoint;
    float minSize = 0.01f, maxSize = 0.06f;
    engine::Ref<engine::PaintSphere> smallestSphere, largestSphere;
    engine::Ref<engine::PaintDecal> previewDecal;
    std::vector<DecalObject> extraDecals;

    /// Sets every radius from the current distance (nothing while disabled).
    void UpdateSize();
    void HandleHitPoint(bool, int, float, int, engine::Vector3, engine::Quaternion) override { UpdateSize(); }
    void HandleHitLine(bool, int, float, int, engine::Vector3, engine::Vector3, engine::Quaternion, bool) override {
        UpdateSize();
    }
    /// The radius the brushes took last.
    float LastRadius() const { return _lastRadius; }

    ENGINE_FIELDS(SpraySizeChange, startingPoint, collisionPoint, minSize, maxSize, smallestSphere, largestSphere,
                  previewDecal, extraDecals)

protected:
    void OnStarted() override;

private:
    float CurrentDistance() const;

    float maxDistance = 0.0f;
    float _smallest = 0.01f, _largest = 0.06f;
    float _lastRadius = 0.0f;
};

}  // namespace Game
