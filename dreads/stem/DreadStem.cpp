#include "dreads/stem/DreadStem.h"

#include <algorithm>
#include <cmath>

#include "core/utils/QuadBezierUtils.h"
#include "customer_work/feedback/GrabbableFeedback.h"
#include "dreads/render/DreadRenderer.h"
#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStemPaintHelper.h"
#include "dreads/tools/DreadGrowSurface.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "vr_framework/grab/Grabbable.h"
#if __has_include("dreads/tools/DreadSphereCollider.h")
#include "dreads/tools/DreadSphereCollider.h"
#define DREADS_HAVE_SPHERE_COLLIDER 1
#endif

namespace Game {

using engine::Vector3;

namespace {
Vector3 SafeNormalize(Vector3 v) { return v.Magnitude() <= 1e-5f ? Vector3::Zero() : v / v.Magnitude(); }
float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
Vector3 Curve(Vector3 p0, Vector3 p1, Vector3 p2, float t) { return QuadBezierUtils::EvalBezierPoint(p0, p1, p2, t); }
}  // namespace

void DreadStem::OnCreated() {
    if (auto* tip = dreadTip.Get()) {
        tip->onStartPosing.Subscribe([this](DreadStemTip::PoserType) { OnTipStartPosing(); });
        tip->onStopPosing.Subscribe([this](DreadStemTip::PoserType, bool allowGlue) { OnTipStopPosing(allowGlue); });
    }
}

void DreadStem::OnEnabled() {
    _dreadRegistry = DreadRegistry::RequireInstance();
    _dreadRegistry->RegisterStem(this);
}

void DreadStem::OnDisabled() {
    if (_dreadRegistry) _dreadRegistry->DeregisterStem(this);
    _dreadRegistry.Reset();
}

void DreadStem::OnStarted() {
    _hasStarted = true;
    _dreadLength = std::max(_initDreadLength, GetLengthMin());
    RecalculateStemValues();
    Vector3 p0, p1, p2;
    EvalDreadBasePoints(p0, p1, p2);
    SetTipPosition(p2);
    _tipSod.UpdateInstant(p2);
    if (auto* renderer = dreadRenderer.Get()) {
        renderer->ConfigureMesh(dreadRendererCurvePoints, dreadRendererSideVertices);
        renderer->ColorPaintClear(_rootColor);
    }
}

void DreadStem::SetExpectedLength(float length) {
    if (!_hasStarted) {
        _initDreadLength = length;
        return;
    }
    _dreadLength = length;
    RecalculateStemValues();
}

void DreadStem::RecalculateStemValues() {
    _dreadLength = std::clamp(_dreadLength, GetLengthMin(), GetLengthMax());
    _dreadBendPoint = bendPointFromLength.Evaluate(_dreadLength);
    _tipSod.Configure(tipSodFFromLength.Evaluate(_dreadLength), tipSodParams.z, tipSodParams.r);
    _colorPaintPointCount = EvalColorPaintPointCount();
    _collisionPointCount = EvalCollisionPointCount();
    if (auto* renderer = dreadRenderer.Get()) {
        renderer->SetPaintTextureUStart(1.0f - Clamp01(static_cast<float>(_colorPaintPointCount) / 32.0f));
        renderer->SetStemLength(_dreadLength, _dreadLength / GetLengthMax());
    }
}

// The small epsilon keeps lengths that are whole multiples of the spacing (0.1
// / 0.05) from rounding up on float noise.
int DreadStem::EvalColorPaintPointCount() const {
    return static_cast<int>(std::ceil(_dreadLength / lineSegmentMaxLength - 1e-4f)) + 1;
}
int DreadStem::EvalCollisionPointCount() const {
    return static_cast<int>(std::ceil(_dreadLength / collisionPointMaxDistance - 1e-4f));
}

void DreadStem::EvalDreadBasePoints(Vector3& p0, Vector3& p1, Vector3& p2) const {
    const float length = _dreadLength, bend = _dreadBendPoint;
    const Vector3 f = stemGrowRotation ? stemGrowRotation->Forward() : GetTransform()->Forward();
    p0 = GetTransform()->Position();
    p1 = p0 + f * (bend * length);
    const DreadStemTip* tip = dreadTip.Get();
    if (tip && tip->IsBeingPosed()) {
        p2 = tip->GetTransform()->Position();
    } else if (_isTipGlued) {
        p2 = GetTransform()->TransformPoint(_gluedTipPos);
    } else {
        const Vector3 up = Vector3::Up();
        const float rest = length - bend * length;
        const float k = Clamp01(firmFactorFromUpwards.Evaluate(Vector3::Dot(f, up)));
        const Vector3 n = SafeNormalize(Vector3::Cross(f, Vector3::Cross(f, up)));
        const Vector3 hanging = p1 - up * rest;
        p2 = hanging + ((p1 + n * rest) - hanging) * k;
    }
}

float DreadStem::EvalCurveLength() const {
    Vector3 p0, p1, p2;
    EvalDreadBasePoints(p0, p1, p2);
    return QuadBezierUtils::EvalApproxArcLength(p0, p1, p2, 0.0f, 1.0f, 16);
}

Vector3 DreadStem::GetTipPosition() const { return dreadTip ? dreadTip->GetTransform()->Position() : Vector3::Zero(); }
void DreadStem::SetTipPosition(Vector3 position) {
    if (dreadTip) dreadTip->GetTransform()->SetPosition(position);
}

std::pair<Vector3, Vector3> DreadStem::EvalTipVisualPoint() const {
    return {_lastBasePoint2, (_lastBasePoint2 - _lastBasePoint1) * 2.0f};
}

std::pair<Vector3, float> DreadStem::FindClosestPointOnCurve(Vector3 point) const {
    Vector3 p0, p1, p2;
    EvalDreadBasePoints(p0, p1, p2);
    const float t = QuadBezierUtils::EvalClosestPointClamped(p0, p1, p2, point);
    return {Curve(p0, p1, p2, t), t};
}

std::pair<Vector3, float> DreadStem::FindClosestPointOnCurveVisual(Vector3 point) const {
    const float t = QuadBezierUtils::EvalClosestPointClamped(_lastBasePoint0, _lastBasePoint1, _lastBasePoint2, point);
    return {Curve(_lastBasePoint0, _lastBasePoint1, _lastBasePoint2, t), t};
}

engine::Quaternion DreadStem::GetStemGrowRotationLocal() const {
    return stemGrowRotation ? stemGrowRotation->LocalRotation() : engine::Quaternion::Identity();
}
void DreadStem::SetStemGrowRotationLocal(engine::Quaternion rotation) {
    if (stemGrowRotation) stemGrowRotation->SetLocalRotation(rotation);
}

void DreadStem::SetStemGrowDirection(Vector3 w) {
    if (_isTipGlued) ResetGluedTip();
    if (!stemGrowRotation) return;
    const Vector3 f = GetTransform()->Forward();
    const engine::Quaternion q1 = engine::Quaternion::LookRotation(f, Vector3::Cross(f, Vector3::Cross(f, w)));
    const engine::Quaternion q2 = engine::Quaternion::LookRotation(w, f);
    const float s = 1.0f + (maxGrowAngle / 180.0f - 1.0f) * Clamp01(1.0f - Clamp01((Vector3::Dot(f, w) + 1.0f) / 2.0f));
    stemGrowRotation->SetRotation(engine::Quaternion::Slerp(q1, q2, s));
}

void DreadStem::ApplyForceVelocity(Vector3 direction, float force) { _tipSod.AddVelocity(direction * force); }

bool DreadStem::CheckSphereCollision(Vector3 centre, float radius) const {
    const int n = _collisionPointCount;
    if (n < 1) return false;
    for (int i = 0; i < n; ++i) {
        // One sample (a lock no longer than the sample spacing) stands for the
        // whole lock at its tip.
        const float t = n == 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        if ((Curve(_lastBasePoint0, _lastBasePoint1, _lastBasePoint2, t) - centre).SqrMagnitude() <= radius * radius)
            return true;
    }
    return false;
}

bool DreadStem::IsTipBeingPosed() const { return dreadTip && dreadTip->IsBeingPosed(); }
void DreadStem::SetTipManualPoser(DreadStemTip::IManualPoser* poser) {
    if (dreadTip) dreadTip->SetManualPoser(poser);
}
Voq::Grabbable* DreadStem::TipGrabbable() const { return dreadTip ? dreadTip->Grabbable() : nullptr; }
GrabbableFeedback* DreadStem::TipGrabFeedback() const { return dreadTip ? dreadTip->GrabFeedback() : nullptr; }

void DreadStem::ResolveCollisions([[maybe_unused]] Vector3 p0, [[maybe_unused]] Vector3& p1,
                                  [[maybe_unused]] Vector3& p2) {
#ifdef DREADS_HAVE_SPHERE_COLLIDER
    const int n = _collisionPointCount;
    for (DreadSphereCollider* collider : _dreadRegistry->Colliders()) {
        const Vector3 centre = collider->GetTransform()->Position();
        const float r = collider->Radius();
        for (int j = 1; j <= n; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(n);
            const Vector3 s = Curve(p0, p1, p2, t);
            if ((s - centre).SqrMagnitude() >= r * r) continue;
            const float d = (s - centre).Magnitude();
            const Vector3 push = SafeNormalize(s - centre) * ((r - d) * t);
            p1 += push;
            p2 += push;
            _tipSod.SetVelocity(push + collider->Velocity());
            if ((p0 - p2).SqrMagnitude() > _dreadLength * _dreadLength) _collisionCooldown = 0.5f;
            return;
        }
    }
#endif
}

void DreadStem::OnLateFrame() {
    const float dt = engine::Time::DeltaTime();
    const bool posed = IsTipBeingPosed();
    Vector3 p0, p1, p2;
    EvalDreadBasePoints(p0, p1, p2);
    SetTipPosition(p2);
    if (posed || _isSodDirty) {
        _isSodDirty = false;
        _tipSod.UpdateInstant(p2);
    } else {
        p2 = _tipSod.Update(dt, p2);
    }
    if (_collisionCooldown > 0.0f) _collisionCooldown -= dt;
    if (!posed && _collisionPointCount >= 1 && _collisionCooldown <= 0.0f && _dreadRegistry)
        ResolveCollisions(p0, p1, p2);
    _lastBasePoint0 = p0;
    _lastBasePoint1 = p1;
    _lastBasePoint2 = p2;

    float thickness = baseThickness;
    bool tear = false;
    const Voq::Grabbable* grabbable = TipGrabbable();
    if (grabbable && grabbable->BeingHeld) {
        const float length = EvalCurveLength();
        const float m = length > 0.0f ? _tipPosedInitCurveLength / length : 1.0f;
        thickness = std::clamp(baseThickness * m, baseThickness - thicknessLatitude, baseThickness + thicknessLatitude);
        tear = m > 0.0f && 1.0f / m > maxGrabbedStretchFactor;
    }
    if (IsTipBeingPosed()) SetStemGrowDirection(SafeNormalize(GetTipPosition() - GetTransform()->Position()));
    _lastThickness = thickness;
    if (auto* renderer = dreadRenderer.Get()) {
        if (stemGrowRotation) renderer->GetTransform()->SetRotation(stemGrowRotation->Rotation());
        renderer->UpdateMesh(p0, p1, p2, thickness);
    }
    if (posed && _dreadRegistry) {
        const bool ok = CheckCanGlueTipToHairSurface(GetTipPosition(), grabbable && grabbable->BeingHeld);
        if (ok) {
            _gluedTipLastCheckTime = engine::Time::Now();
            _gluedTipLastCheckPos = GetTipPosition();
            _hasPassedGlueCheck = true;
        }
        _couldPosedTipBeGlued = ok;
    }
    if (tear && dreadTip) {
        dreadTip->ForceReleasePoser();
        onTipForceRelease.Invoke();
    }
}

void DreadStem::OnTipStartPosing() {
    _isTipGlued = false;
    _hasPassedGlueCheck = false;
    _tipPosedInitCurveLength = EvalCurveLength();
}

void DreadStem::OnTipStopPosing(bool allowGlueTip) {
    // Only a test that passed counts: the cleared time 0 would otherwise glue a
    // tip let go in the scene's first 0.1 s at the cleared position.
    if (allowGlueTip && _hasPassedGlueCheck &&
        engine::Time::Now() - _gluedTipLastCheckTime < _gluedTipLastCheckLifetime)
        GlueTip(_gluedTipLastCheckPos, true);
    _couldPosedTipBeGlued = false;
}

bool DreadStem::CheckCanGlueTipToHairSurface(Vector3 tip, bool checkDreadLength) const {
    const Vector3 root = GetTransform()->Position();
    const Vector3 f = stemGrowRotation ? stemGrowRotation->Forward() : GetTransform()->Forward();
    const Vector3 bend = root + f * (_dreadBendPoint * _dreadLength);
    if ((root - bend).SqrMagnitude() > (root - tip).SqrMagnitude()) return false;
    if (checkDreadLength) {
        const float length = EvalCurveLength();
        const float ratio = length > 0.0f ? _tipPosedInitCurveLength / length : 0.0f;
        if (ratio < 0.6f || ratio > 1.5f) return false;
    }
    if (!_dreadRegistry || _dreadRegistry->GrowSurfaces().empty()) return false;
    const auto [q, n] = _dreadRegistry->GrowSurfaces().front()->EvalClosestPointOnSurface(tip);
    engine::Color color;
    float h = 0.0f;
    _dreadRegistry->ReadHairValues(q, n, color, h);
    const Vector3 lifted = q + n * h;
    const float reach = 1.5f * baseThickness;
    return (lifted - tip).SqrMagnitude() <= reach * reach && Vector3::Dot(n, tip - lifted) >= 0.0f;
}

void DreadStem::GlueTip(Vector3 tipPosition, bool triggerEvent) {
    _isTipGlued = true;
    _gluedTipPos = GetTransform()->InverseTransformPoint(tipPosition);
    _gluedTipLastCheckPos = Vector3::Zero();
    _gluedTipLastCheckTime = 0.0f;
    _hasPassedGlueCheck = false;
    if (triggerEvent) onTipGlued.Invoke();
}

void DreadStem::ResetGluedTip() {
    _isTipGlued = false;
    _gluedTipPos = Vector3::Zero();
    _gluedTipLastCheckPos = Vector3::Zero();
    _gluedTipLastCheckTime = 0.0f;
    _hasPassedGlueCheck = false;
}

void DreadStem::PaintDreadGrowMask() {
    if (auto* helper = paintHelper.Get()) helper->PaintDreadGrowMask(GetTransform()->Position(), growMaskRadius);
}

void RegisterDreadStemComponents() {
    using engine::ComponentRegistry;
    engine::SetExecutionOrder<DreadStem>(DreadStem::kExecutionOrder);
    engine::SetExecutionOrder<DreadRegistry>(DreadRegistry::kExecutionOrder);
    ComponentRegistry::Register<DreadRegistry>("DreadRegistry");
    ComponentRegistry::Register<DreadStem>("DreadStem");
    ComponentRegistry::Register<DreadStemTip>("DreadStemTip");
    ComponentRegistry::Register<DreadStemPaintHelper>("DreadStemPaintHelper");
    ComponentRegistry::Register<DreadGrowSurface>("DreadGrowSurface");
}

}  // namespace Game
