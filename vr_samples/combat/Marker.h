#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class LineRenderer;
class Material;
class Transform;
}  // namespace engine

namespace Voq::Samples {

/// A held marker that draws lines on surfaces its tip touches: pressing harder draws wider; lifting it, a width
/// change or a full line starts a new line object under "MarkerLineHolder".
class Marker : public GrabbableEvents {
public:
    std::shared_ptr<engine::Material> DrawMaterial;
    engine::Color DrawColor{1, 0, 0, 1};
    float LineWidth = 0.02f;                      ///< metres, at contact
    engine::Ref<engine::Transform> RaycastStart;  ///< the tip; rays go along its up axis
    int DrawingLayers = engine::Physics::DefaultRaycastLayers;
    float RaycastLength = 0.01f;
    float MinDrawDistance = 0.02f;  ///< least distance between line points
    float ReuseTolerance = 0.001f;  ///< a larger width change starts a new line
    bool IsNewDraw = false;         ///< the next point starts a new line

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;

    void InitDraw(engine::Vector3 position, engine::Quaternion rotation, float lineWidth, engine::Color lineColor);
    /// Adds a point to the current line or starts one; returns the new end point.
    engine::Vector3 DrawPoint(engine::Vector3 lastDrawPoint, engine::Vector3 endPosition, float lineWidth,
                              engine::Color lineColor, engine::Quaternion rotation);
    /// The line being drawn, or null.
    engine::LineRenderer* CurrentLine() const { return _line.Get(); }
    /// One drawing step: the ray from the tip and the point it makes (run every physics step while held).
    void DrawStep();

    ENGINE_FIELDS(Marker, DrawMaterial, DrawColor, LineWidth, RaycastStart, DrawingLayers, RaycastLength,
                  MinDrawDistance, ReuseTolerance)

private:
    engine::Routine WriteRoutine();

    engine::Vector3 lastDrawPoint;
    engine::Ref<engine::LineRenderer> _line;
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> lastTransform;
    engine::Coroutine drawRoutine;
    float lastLineWidth = 0.0f;
    int renderLifeTime = 0;
};

}  // namespace Voq::Samples
