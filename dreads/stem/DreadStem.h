#pragma once

#include <array>
#include <utility>
#include <vector>

#include "core/content/DreadStemType.h"
#include "core/utils/SecondOrderDynamics3D.h"
#include "core/utils/SodParams.h"
#include "dreads/stem/DreadStemTip.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

template <>
struct engine::RecordFields<SodParams> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("f", &SodParams::f), Field("z", &SodParams::z), Field("r", &SodParams::r));
    }
};

namespace engine {
class Transform;
}

namespace Game {

class DreadCharacter;
class DreadRegistry;
class DreadRenderer;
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
    engine::AnimationCurve tipSodFFromLength = engine::AnimationCurve::Linear(0.05f, 3.0f, 0.5f, 1.5f);
    engine::AnimationCurve bendPointFromLength = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.3f);
    engine::AnimationCurve firmFactorFromUpwards = engine::AnimationCurve::Linear(-1.0f, 0.2f, 1.0f, 1.0f);
    engine::SerializedEvent<> onTipGlued;
    engine::SerializedEvent<> onTipForceRelease;

    ENGINE_FIELDS(DreadStem, stemType, dreadRenderer, dreadRendererCurvePoints, dreadRendererSideVertices,
                  stemGrowRotation, paintHelper, hairClearRadius, growMaskRadius, lineSegmentMaxLength, baseThickness,
                  thicknessLatitude, maxGrabbedStretchFactor, collisionPointMaxDistance, dreadLengthRange, maxGrowAngle,
                  dreadTip, tipSodParams, tipCutColliderRadius, tipCutLifetime, tipCutLayer, tipSodFFromLength,
                  bendPointFromLength, firmFactorFromUpwards, onTipGlued, onTipForceRelease)

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnLateFrame() override;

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
    /// The stem's stamp in the dread grow mask, at its root.
    void PaintDreadGrowMask();

    DreadCharacter* GetDreadCharacter() const { return _dreadCharacter; }
    DreadStemType StemType() const { return stemType; }
    DreadRenderer* GetDreadRenderer() const { return dreadRenderer.Get(); }
    int DreadRendererCurvePoints() const { return dreadRendererCurvePoints; }
    int DreadRendererSideVertices() const { return dreadRendererSideVertices; }
    float BaseThickness() const { return baseThickness; }
    DreadStemPaintHelper* PaintHelper() const { return paintHelper.Get(); }
    float HairClearRadius() const { return hairClearRadius; }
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

    SecondOrderDynamics3D _tipSod;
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
};

/// Registers the stem folder's components (registry, stem, tip, paint helper),
/// the grow surface, and their update order.
void RegisterDreadStemComponents();

}  // namespace Game
