#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "core/content/DreadStemType.h"
#include "core/utils/SecondOrderDynamics3D.h"
#include "core/utils/SodParams.h"
#include "dreads/stem/DreadStemHighlightManager.h"
#include "dreads/stem/DreadStemTip.h"
#include "engine/content/MathFields.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/MeshResources.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Mesh;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Game {

class DreadCharacter;
class DreadRegistry;
class DreadRenderer;
class DreadStemAttachment;
class DreadStemPaintHelper;

/// One dreadlock: its transform is the root on the scalp (forward along the
/// scalp normal). The lock is a quadratic Bezier curve from the root through a
/// bend point to the grabbable tip, which follows the curve's rest position
/// through second-order dynamics, can be posed and glued, and is pushed by the
/// registry's sphere colliders. After the frame's updates the stem works out
/// its curve, moves the tip, resolves one collision and hands the curve to its
/// tube renderer.
class DreadStem : public engine::MonoBehaviour {
public:
    /// After the dread grower tool (20000) in the late phase.
    static constexpr int kExecutionOrder = 20010;
    /// How old a passed glue test may be when the tip is let go.
    static constexpr float _gluedTipLastCheckLifetime = 0.1f;

    DreadStemType stemType = DreadStemType::Classic;
    engine::Ref<DreadRenderer> dreadRenderer;
    int dreadRendererCurvePoints = 16;
    int dreadRendererSideVertices = 8;
    /// Child whose forward axis is the grow direction.
    engine::Ref<engine::Transform> stemGrowRotation;
    engine::Ref<DreadStemPaintHelper> paintHelper;
    float hairClearRadius = 0.04f;
    float growMaskRadius = 0.04f;
    float lineSegmentMaxLength = 0.05f;
    float baseThickness = 0.05f;
    float thicknessLatitude = 0.01f;
    float maxGrabbedStretchFactor = 2.0f;
    float collisionPointMaxDistance = 0.1f;
    engine::Vector2 dreadLengthRange{0.05f, 0.5f};
    float maxGrowAngle = 75.0f;
    engine::Ref<DreadStemTip> dreadTip;
    SodParams tipSodParams{2.0f, 1.0f, 0.0f};
    float tipCutColliderRadius = 0.025f;
    float tipCutLifetime = 3.0f;
    int tipCutLayer = 0;
    /// Burst played where a lock is cut.
    engine::Ref<engine::ParticleSystem> tipCutVfx;
    engine::AnimationCurve tipSodFFromLength = engine::AnimationCurve::Linear(0.05f, 3.0f, 0.5f, 1.5f);
    engine::AnimationCurve bendPointFromLength = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.3f);
    engine::AnimationCurve firmFactorFromUpwards = engine::AnimationCurve::Linear(-1.0f, 0.2f, 1.0f, 1.0f);
    /// Drawn at the tip while letting go would glue it.
    std::shared_ptr<engine::Mesh> tipGlueHintMesh;
    std::shared_ptr<engine::Material> tipGlueHintMat;
    engine::SerializedEvent<> onTipGlued;
    engine::SerializedEvent<> onTipForceRelease;

    ENGINE_FIELDS(DreadStem, stemType, dreadRenderer, dreadRendererCurvePoints, dreadRendererSideVertices,
                  stemGrowRotation, paintHelper, hairClearRadius, growMaskRadius, lineSegmentMaxLength, baseThickness,
                  thicknessLatitude, maxGrabbedStretchFactor, collisionPointMaxDistance, dreadLengthRange, maxGrowAngle,
                  dreadTip, tipSodParams, tipCutColliderRadius, tipCutLifetime, tipCutLayer, tipCutVfx, tipSodFFromLength,
                  bendPointFromLength, firmFactorFromUpwards, tipGlueHintMesh, tipGlueHintMat, onTipGlued,
                  onTipForceRelease)

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    void Init(DreadCharacter* character) { _dreadCharacter = character; }
    /// After start: applies the length at once; before: kept for the start.
    void SetExpectedLength(float length);
    float GetExpectedLength() const { return _dreadLength; }
    float GetLengthMin() const { return dreadLengthRange.x; }
    float GetLengthMax() const { return dreadLengthRange.y; }
    void RecalculateStemValues();
    int EvalColorPaintPointCount() const;
    int EvalCollisionPointCount() const;
    /// The current curve in world space.
    void EvalDreadBasePoints(engine::Vector3& p0, engine::Vector3& p1, engine::Vector3& p2) const;
    float EvalCurveLength() const;
    std::array<engine::Vector3, 3> GetLastRenderedBasePoints() const {
        return {_lastBasePoint0, _lastBasePoint1, _lastBasePoint2};
    }
    engine::Vector3 GetTipPosition() const;
    void SetTipPosition(engine::Vector3 position);
    /// Point and unnormalised derivative of the rendered curve at its end.
    std::pair<engine::Vector3, engine::Vector3> EvalTipVisualPoint() const;
    /// (closest curve point, its parameter) on the current curve.
    std::pair<engine::Vector3, float> FindClosestPointOnCurve(engine::Vector3 point) const;
    /// The same on the rendered curve.
    std::pair<engine::Vector3, float> FindClosestPointOnCurveVisual(engine::Vector3 point) const;
    engine::Quaternion GetStemGrowRotationLocal() const;
    void SetStemGrowRotationLocal(engine::Quaternion rotation);
    /// Turns the grow direction toward a world direction, limited by maxGrowAngle
    /// against the root normal.
    void SetStemGrowDirection(engine::Vector3 worldDir);
    void ApplyForceVelocity(engine::Vector3 direction, float force);
    /// True when a sample of the rendered curve lies inside the sphere.
    bool CheckSphereCollision(engine::Vector3 centre, float radius) const;
    bool IsTipBeingPosed() const;
    void SetTipManualPoser(DreadStemTip::IManualPoser* poser);

    /// Glue test of a tip position against the first grow surface and the hair
    /// under it.
    bool CheckCanGlueTipToHairSurface(engine::Vector3 tipPosition, bool checkDreadLength) const;
    void GlueTip(engine::Vector3 tipPosition, bool triggerEvent);
    void ResetGluedTip();

    /// Cuts the rendered curve where it crosses a plane (the crossing nearer cutPosition), when that point lies
    /// within maxCutDistance of cutPosition and, with maxAbsDot below 1, the curve crosses steeply enough.
    bool TryCutTipWithPlane(engine::Vector3 cutPosition, engine::Vector3 cutNormal, float maxCutDistance,
                            float maxAbsDot, bool canUproot);
    /// Cuts at the first colour-strip sample (from the root) inside the sphere.
    bool TryCutTipWithinSphere(engine::Vector3 spherePosition, float sphereRadius, bool canUproot);
    /// Cuts at a curve parameter (clamped to 0..1). A cut that would leave less than the minimum length uproots
    /// the stem when allowed, else cuts farther out so that about the minimum remains. Always true.
    bool CutTipAtT(float cutT, bool canUproot);
    /// The cut itself: releases the tip, drops the cut-off part as a falling "_TipCut" piece when asked, shifts
    /// the colour strip and shortens the lock; uprooting destroys the stem on the next frame. Throws
    /// std::out_of_range for a parameter outside 0..1.
    void CreateTipCut(float cutT, bool shouldCreateTipCut, bool shouldUprootStem);
    /// The stem's stamp in the dread grow mask, at its root.
    void PaintDreadGrowMask();
    /// After start: the whole strip in (r, g, b, 1), which also becomes the root and last paint colour; before
    /// start only the root colour is kept (alpha included) for the start.
    void ColorPaintClear(engine::Color color);
    /// Paints the strip columns whose samples lie inside the sphere with the brush material's colour (the root
    /// column also recolours the root and the hair around it); false when no sample is inside.
    bool ColorPaintSphereBrush(engine::Vector3 centre, float radius, const std::shared_ptr<engine::Material>& brush);
    /// Clears the hair around the root.
    void ClearHairAtRootPoint();
    /// Paints the root colour on the hair around the root.
    void PaintHairAtRootPoint();
    /// The hair colour and height under the root.
    bool ReadHairValuesAtRootPoint(engine::Color& color, float& height) const;

    /// Appends an item, parents it to the stem (its pose follows the curve each frame) and tells it.
    void AddAttachmentItem(DreadStemAttachment* item);
    /// Takes an item off: unparented keeping its world pose and told, when it still exists.
    void RemoveAttachmentItem(DreadStemAttachment* item);
    /// Pose of an item at attachT on a curve: on the curve, along its derivative, scaled by the tube radius there
    /// against the item's reference radius within its scale range.
    void EvalDreadAttachmentPose(engine::Vector3 bp0, engine::Vector3 bp1, engine::Vector3 bp2, float attachT,
                                 float itemReferenceStemRadius, float itemMinScale, float itemMaxScale,
                                 engine::Vector3& itemPosition, engine::Quaternion& itemRotation,
                                 engine::Vector3& itemLocalScale) const;
    /// The items on this stem, in order of attaching.
    const std::vector<engine::Ref<DreadStemAttachment>>& AttachmentItems() const { return _attachmentItems; }

    DreadCharacter* GetDreadCharacter() const { return _dreadCharacter; }
    DreadStemType StemType() const { return stemType; }
    DreadRenderer* GetDreadRenderer() const { return dreadRenderer.Get(); }
    int DreadRendererCurvePoints() const { return dreadRendererCurvePoints; }
    int DreadRendererSideVertices() const { return dreadRendererSideVertices; }
    float BaseThickness() const { return baseThickness; }
    DreadStemPaintHelper* PaintHelper() const { return paintHelper.Get(); }
    float HairClearRadius() const { return hairClearRadius; }
    DreadStemHighlightManager& HighlightManager() { return *_highlightManager; }
    Voq::Grabbable* TipGrabbable() const;
    GrabbableFeedback* TipGrabFeedback() const;
    engine::Color LastPaintColor() const { return _lastPaintColor; }
    engine::Color RootColor() const { return _rootColor; }
    void SetRootColor(engine::Color color) { _rootColor = color; }
    bool IsTipGlued() const { return _isTipGlued; }
    /// Thickness handed to the renderer in the last frame.
    float LastThickness() const { return _lastThickness; }
    int CollisionPointCount() const { return _collisionPointCount; }
    int ColorPaintPointCount() const { return _colorPaintPointCount; }
    float CollisionCooldown() const { return _collisionCooldown; }

private:
    void ResolveCollisions(engine::Vector3 p0, engine::Vector3& p1, engine::Vector3& p2);
    void OnTipStartPosing();
    void OnTipStopPosing(bool allowGlueTip);
    void UpdateGlueHint(engine::Vector3 p1, engine::Vector3 p2);
    void ShiftColorStrip(float cutT);
    void CreateTipCutPiece(const engine::Vector3& m, const engine::Vector3& r1, const engine::Vector3& p2, float cutT);

    SecondOrderDynamics3D _tipSod;
    std::unique_ptr<DreadStemHighlightManager> _highlightManager;
    std::vector<engine::Ref<DreadStemAttachment>> _attachmentItems;
    DreadCharacter* _dreadCharacter = nullptr;
    engine::Ref<DreadRegistry> _dreadRegistry;
    bool _hasStarted = false;
    float _initDreadLength = 0.0f;
    engine::Color _rootColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color _lastPaintColor{0.5f, 0.5f, 0.5f, 1.0f};
    float _dreadLength = 0.0f;
    float _dreadBendPoint = 0.0f;
    bool _isSodDirty = true;
    int _colorPaintPointCount = 0;
    int _collisionPointCount = 1;
    float _collisionCooldown = -1.0f;
    float _tipPosedInitCurveLength = 0.0f;
    engine::Vector3 _lastBasePoint0, _lastBasePoint1, _lastBasePoint2;
    bool _isTipGlued = false;
    engine::Vector3 _gluedTipPos;
    engine::Vector3 _gluedTipLastCheckPos;
    float _gluedTipLastCheckTime = 0.0f;
    bool _couldPosedTipBeGlued = false;
    bool _hasPassedGlueCheck = false;  // a glue test passed since the glue state was last cleared
    float _lastThickness = 0.0f;
    bool _isUprooted = false;
};

/// Registers the stem folder's components (registry, stem, tip, paint helper,
/// attachment, cut piece), the grow surface, and their update order.
void RegisterDreadStemComponents();

}  // namespace Game
