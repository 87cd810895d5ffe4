#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintSphere.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Game {

class Hair;
class PaintReadHairColor;

/// The cutting head of the scissors and clippers: while enabled, every frame it paints the seated customer's hair
/// at the point closest to the tool with its cut brush and its blur brush, asks its texel readers what lies there,
/// and raises OnHit with the point. Tools enable it only for the moment of a cut.
class PaintSphereDistanceHit : public engine::MonoBehaviour {
public:
    engine::Ref<engine::PaintSphere> cutBrush;
    engine::Ref<engine::PaintSphere> blurBrush;
    float maxDistance = 0.1f;                            ///< hair length in metres a full height texel stands for
    engine::Ref<engine::Transform> customReadFromPoint;  ///< where the readers' rays start (own position when none)
    engine::Color minColor{0.5f, 0.5f, 0.5f, 0.5f};      ///< colour the cut brush paints

    /// Raised after each painted frame with the painted point.
    engine::Event<engine::Vector3> OnHit;

    float MaxDistance() const { return maxDistance; }
    engine::Color MinColor() const { return minColor; }
    /// The hair being cut: the cached one while it exists, else the seated customer's head hair of a ready session.
    Hair* GetHair();
    /// Cuts this hair (a phone tool or a test naming it); it is kept while it exists.
    void SetHair(Hair* hair);
    /// The hair exists and is ready to be painted.
    bool IsReady();
    /// Paints once at the current position (what every enabled frame does); false when no hair is ready.
    bool PaintNow();

    ENGINE_FIELDS(PaintSphereDistanceHit, cutBrush, blurBrush, maxDistance, customReadFromPoint, minColor)

protected:
    void OnStarted() override;
    void OnFrame() override { PaintNow(); }

private:
    std::vector<engine::Ref<PaintReadHairColor>> _readHairColors;
    engine::Ref<Hair> _hair;
};

}  // namespace Game
