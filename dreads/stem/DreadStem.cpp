/*
 * Simulates one lock of hair as a quadratic Bezier curve from the stem's position, along the grow
 * direction, to a tip that is held, glued or hanging. Each late frame evaluates that target curve,
 * runs the tip through a spring and the sphere colliders, and stores the result in the
 * _lastBasePoint fields, which cuts, painting and hit tests read. A length change has to pass
 * through RecalculateStemValues, which refreshes the bend, spring settings, sample counts and
 * paint window. Colour is kept in a strip texture whose right end belongs to the tip.
 */
#include "dreads/stem/DreadStem.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
#include "dreads/stem/DreadStemAttachment.h"
#include "dreads/stem/DreadStemTipCut.h"
#include "dreads/stem/HiddenDreadChapterHandler.h"
#include "dreads/tools/DreadSphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"
#include "core/utils/CoroutineUtils.h"
#include "core/utils/RTUtils.h"
#include <stdexcept>

namespace Game {

using engine::Vector3;

namespace {
// Vectors of length 1e-5 or less become zero instead of being divided by almost nothing, so
// callers get "no direction" rather than huge or NaN values.
Vector3 SafeNormalize(Vector3 v) { return v.Magnitude() <= 1e-5f ? Vector3::Zero() : v / v.Magnitude(); }
float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
Vector3 Curve(Vector3 p0, Vector3 p1, Vector3 p2, float t) { return QuadBezierUtils::EvalBezierPoint(p0, p1, p2, t); }
}  // namespace

void DreadStem::OnCreated() {
    if (auto* tip = dreadTip.Get()) {
        tip->onStartPosing.Subscribe([this](DreadStemTip::PoserType) { OnTipStartPosing(); });
        tip->onStopPosing.Subscribe([this](DreadStemTip::PoserType, bool allowGlue) { OnTipStopPosing(allowGlue); });
        tip->onBecomeGrabTarget.Subscribe([this](Voq::ControllerHand hand) {
            _highlightManager->AddHighlightOwner(DreadStemHighlightManager::KeyOf(hand));
        });
        tip->onNoLongerGrabTarget.Subscribe([this](Voq::ControllerHand hand) {
            _highlightManager->RemoteHighlightOwner(DreadStemHighlightManager::KeyOf(hand));
        });
    }
    // The tip callbacks above use this manager through this, so it has to exist before the tip
    // raises its first event.
    _highlightManager = std::make_unique<DreadStemHighlightManager>(dreadRenderer.Get());
}

void DreadStem::OnDestroyed() {
    // The items fall off; a list copy, since each one's detach may come back here.
    const auto items = std::move(_attachmentItems);
    _attachmentItems.clear();
    for (const auto& ref : items)
        if (DreadStemAttachment* item = ref.Get()) {
            item->GetTransform()->SetParent(nullptr, true);
            if (!item->Enabled()) item->SetEnabled(true);
            item->HandleOnDetachedFromDread(this);
        }
    if (_highlightManager) _highlightManager->Destroy();
}

void DreadStem::AddAttachmentItem(DreadStemAttachment* item) {
    if (!item) return;
    _attachmentItems.emplace_back(item);
    item->GetTransform()->SetParent(GetTransform(), false);
    item->HandleOnAttachedToDread(this);
}

// The entry is erased before the item is told, so a detach handler that calls back here no longer
// finds it. A null item drops the first dead reference from the list, if there is one, and then
// returns.
void DreadStem::RemoveAttachmentItem(DreadStemAttachment* item) {
    const auto it = std::find_if(_attachmentItems.begin(), _attachmentItems.end(),
                                 [item](const engine::Ref<DreadStemAttachment>& r) { return r.Get() == item; });
    if (it != _attachmentItems.end()) _attachmentItems.erase(it);
    if (!item || item->IsDestroyed()) return;
    item->GetTransform()->SetParent(nullptr, true);
    item->HandleOnDetachedFromDread(this);
}

// The scale is the lock's local thickness over the radius the item was made for: baseThickness
// 0.02, a profile value of 0.5 and a reference radius of 0.01 give 1.0. A reference radius of zero
// or less takes maxScale instead of dividing. The lower limit is applied last, so minScale wins if
// the two limits contradict each other.
void DreadStem::EvalDreadAttachmentPose(Vector3 bp0, Vector3 bp1, Vector3 bp2, float t, float referenceRadius,
                                        float minScale, float maxScale, Vector3& position,
                                        engine::Quaternion& rotation, Vector3& scale) const {
    position = Curve(bp0, bp1, bp2, t);
    rotation = engine::Quaternion::LookRotation(QuadBezierUtils::EvalBezierTangent(bp0, bp1, bp2, t), Vector3::Up());
    const float radius = dreadRenderer ? dreadRenderer->GetThicknessAt(t) : 1.0f;
    float s = referenceRadius > 0.0f ? baseThickness * radius / referenceRadius : maxScale;
    s = std::max(std::min(s, maxScale), minScale);
    scale = Vector3(s, s, s);
}

void DreadStem::OnEnabled() {
    _dreadRegistry = DreadRegistry::RequireInstance();
    _dreadRegistry->RegisterStem(this);
}

// The reference is dropped as well, and OnLateFrame and the glue test both check it before use.
void DreadStem::OnDisabled() {
    if (_dreadRegistry) _dreadRegistry->DeregisterStem(this);
    _dreadRegistry.Reset();
}

// _hasStarted must be set first: until then ColorPaintClear only stores its colour, and the call
// at the end would paint nothing. The spring is placed directly on the resting tip, so the lock
// does not swing in from elsewhere on its first frame.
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
    }
    ColorPaintClear(_rootColor);
}

// Before the start the length is only remembered, and OnStarted applies it with the minimum as a
// floor. Afterwards it takes effect at once and is clamped to the allowed range.
void DreadStem::SetExpectedLength(float length) {
    if (!_hasStarted) {
        _initDreadLength = length;
        return;
    }
    _dreadLength = length;
    RecalculateStemValues();
}

// Clamping comes first because all the values below are derived from _dreadLength. The paint
// window is right-aligned in the strip: 11 paint points start it at 1 - 11/32 = 0.65625, and 32 or
// more use the full width.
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

// Computes the target curve before spring and collisions. A posed tip takes precedence over a
// glued one, and a glued one over hanging. The glue point is kept in the stem's local space, so it
// follows the stem as that moves.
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
        // What is left of the length after the bend point: length 1.0 with bend 0.4 puts p1 0.4
        // out and leaves 0.6 for the tip.
        const float rest = length - bend * length;
        const float k = Clamp01(firmFactorFromUpwards.Evaluate(Vector3::Dot(f, up)));
        // f x (f x up) equals f(f.up) - up, so n is the downward direction at right angles to f.
        // It is zero when f is vertical. The factor k then moves the tip from hanging straight
        // below p1 (0) to lying along n (1). For a horizontal f both ends are the same point.
        const Vector3 n = SafeNormalize(Vector3::Cross(f, Vector3::Cross(f, up)));
        const Vector3 hanging = p1 - up * rest;
        p2 = hanging + ((p1 + n * rest) - hanging) * k;
    }
}

// Measures the target curve, not the rendered one, so spring lag and collision pushes do not count
// as stretch.
float DreadStem::EvalCurveLength() const {
    Vector3 p0, p1, p2;
    EvalDreadBasePoints(p0, p1, p2);
    return QuadBezierUtils::EvalApproxArcLength(p0, p1, p2, 0.0f, 1.0f, 16);
}

Vector3 DreadStem::GetTipPosition() const { return dreadTip ? dreadTip->GetTransform()->Position() : Vector3::Zero(); }
void DreadStem::SetTipPosition(Vector3 position) {
    if (dreadTip) dreadTip->GetTransform()->SetPosition(position);
}

// The second value is the curve's derivative at t = 1, which for a quadratic Bezier is 2(p2 - p1).
// It is not normalised.
std::pair<Vector3, Vector3> DreadStem::EvalTipVisualPoint() const {
    return {_lastBasePoint2, (_lastBasePoint2 - _lastBasePoint1) * 2.0f};
}

std::pair<Vector3, float> DreadStem::FindClosestPointOnCurve(Vector3 point) const {
    Vector3 p0, p1, p2;
    EvalDreadBasePoints(p0, p1, p2);
    const float t = QuadBezierUtils::EvalClosestPointClamped(p0, p1, p2, point);
    return {Curve(p0, p1, p2, t), t};
}

// Searches the curve as last drawn, while FindClosestPointOnCurve uses the target curve. The two
// differ while the tip swings or is pushed by a collider.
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

// Turns the grow direction toward w, but less fully the farther w points away from the stem's
// forward. With maxGrowAngle 90, a w at right angles gives s = 1 - 0.5 * 0.5 = 0.75, a lean of
// 67.5 degrees, and an opposite w gives 0.5, a lean of 90. Glue is released first, since the old
// glue point would otherwise still fix the tip.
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

// Tests evenly spaced samples of the rendered curve, both ends included: five samples lie at t =
// 0, 0.25, 0.5, 0.75 and 1. The sample points themselves are compared with the radius, so the
// lock's thickness is not added.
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

// Handles one contact per frame, the first sample found inside a collider, and then returns.
// Samples start at 1/n because the root is fixed and cannot be pushed.
void DreadStem::ResolveCollisions(Vector3 p0, Vector3& p1, Vector3& p2) {
    const int n = _collisionPointCount;
    for (DreadSphereCollider* collider : _dreadRegistry->Colliders()) {
        const Vector3 centre = collider->GetTransform()->Position();
        const float r = collider->Radius();
        for (int j = 1; j <= n; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(n);
            const Vector3 s = Curve(p0, p1, p2, t);
            if ((s - centre).SqrMagnitude() >= r * r) continue;
            const float d = (s - centre).Magnitude();
            // The push grows with t, so contacts near the root move the lock less: radius 0.1,
            // distance 0.06 and t = 0.5 give 0.04 * 0.5 = 0.02. A sample exactly at the centre has
            // no direction and gives no push.
            const Vector3 push = SafeNormalize(s - centre) * ((r - d) * t);
            p1 += push;
            p2 += push;
            // p1 and p2 are moved for this frame only. The velocity carries the push, and the
            // collider's own motion, into the spring's next update.
            _tipSod.SetVelocity(push + collider->Velocity());
            // A tip pushed farther from the root than the lock is long turns collisions off for
            // half a second, which lets the spring bring it back.
            if ((p0 - p2).SqrMagnitude() > _dreadLength * _dreadLength) _collisionCooldown = 0.5f;
            return;
        }
    }
}

void DreadStem::OnLateFrame() {
    const float dt = engine::Time::DeltaTime();
    const bool posed = IsTipBeingPosed();
    Vector3 p0, p1, p2;
    EvalDreadBasePoints(p0, p1, p2);
    // The tip object is put at the target before the spring changes p2, so it does not take part
    // in the swing and can be grabbed at the resting place.
    SetTipPosition(p2);
    // A held tip must follow its poser without lag. Keeping the spring at the held position also
    // means that the swing starts from there on release.
    if (posed || _isSodDirty) {
        _isSodDirty = false;
        _tipSod.UpdateInstant(p2);
    } else {
        p2 = _tipSod.Update(dt, p2);
    }
    if (_collisionCooldown > 0.0f) _collisionCooldown -= dt;
    if (!posed && _collisionPointCount >= 1 && _collisionCooldown <= 0.0f && _dreadRegistry)
        ResolveCollisions(p0, p1, p2);
    // Stored after spring and collisions, so cuts, brushes and attachments work on the shape that
    // is drawn.
    _lastBasePoint0 = p0;
    _lastBasePoint1 = p1;
    _lastBasePoint2 = p2;

    float thickness = baseThickness;
    bool tear = false;
    const Voq::Grabbable* grabbable = TipGrabbable();
    if (grabbable && grabbable->BeingHeld) {
        const float length = EvalCurveLength();
        // A stretched lock gets thinner and a compressed one thicker. Grabbed at curve length 0.3
        // and pulled to 0.4, m is 0.75 and the thickness 0.75 of the base, limited by
        // thicknessLatitude. The tear test uses the unlimited stretch 1/m, here about 1.33, and is
        // skipped when the length at the grab was zero.
        const float m = length > 0.0f ? _tipPosedInitCurveLength / length : 1.0f;
        thickness = std::clamp(baseThickness * m, baseThickness - thicknessLatitude, baseThickness + thicknessLatitude);
        tear = m > 0.0f && 1.0f / m > maxGrabbedStretchFactor;
    }
    // Done after the curve was stored, so the new grow direction shapes the next frame's base
    // points.
    if (IsTipBeingPosed()) SetStemGrowDirection(SafeNormalize(GetTipPosition() - GetTransform()->Position()));
    _lastThickness = thickness;
    const float attachmentFactor = thickness / baseThickness;
    for (const auto& ref : _attachmentItems) {
        DreadStemAttachment* item = ref.Get();
        if (!item) continue;
        Vector3 position, scale;
        engine::Quaternion rotation;
        EvalDreadAttachmentPose(p0, p1, p2, item->AttachedAtT(), item->ReferenceStemRadius(), item->MinScale(),
                                item->MaxScale(), position, rotation, scale);
        engine::Transform* t = item->GetTransform();
        t->SetPosition(position);
        t->SetRotation(rotation);
        // The stretch factor is applied after the scale was limited, so a stretched or squeezed
        // lock can take an item outside its minimum and maximum scale.
        t->SetLocalScale(scale * attachmentFactor);
    }
    if (auto* renderer = dreadRenderer.Get()) {
        if (stemGrowRotation) renderer->GetTransform()->SetRotation(stemGrowRotation->Rotation());
        renderer->UpdateMesh(p0, p1, p2, thickness);
    }
    if (posed && _dreadRegistry) UpdateGlueHint(p1, p2);
    // The forced release comes last, once mesh, attachments and glue hint have used this frame's
    // held pose.
    if (tear && dreadTip) {
        dreadTip->ForceReleasePoser();
        onTipForceRelease.Invoke();
    }
}

// The glue flag is cleared before measuring, so the reference length cannot be taken to the old
// glue point. Stretch, tearing and the glue test's length check all compare against this length.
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
    // The hint is withdrawn whether or not the tip was glued. It has its own key, separate from
    // the hands' keys, so a highlight held by a hand is left alone.
    _couldPosedTipBeGlued = false;
    _highlightManager->RemoteHighlightOwner(DreadStemHighlightManager::KeyOf(this));
}

// Runs each frame while the tip is posed and remembers the latest position that passed.
// OnTipStopPosing glues there if the pass is recent enough, so a small slip of the hand at release
// does not lose the glue.
void DreadStem::UpdateGlueHint(Vector3 p1, Vector3 p2) {
    const Voq::Grabbable* grabbable = TipGrabbable();
    const Vector3 tip = GetTipPosition();
    const bool ok = CheckCanGlueTipToHairSurface(tip, grabbable && grabbable->BeingHeld);
    if (ok) {
        const Vector3 along = SafeNormalize((p2 - p1) * 2.0f);
        const auto rotation = engine::Quaternion::LookRotation(along, Vector3::Up());
        engine::Graphics::DrawMesh(tipGlueHintMesh, engine::Matrix4x4::TRS(tip, rotation, Vector3::One() * 1.15f),
                                   tipGlueHintMat, 0);
        _gluedTipLastCheckTime = engine::Time::Now();
        _gluedTipLastCheckPos = tip;
        _hasPassedGlueCheck = true;
    }
    // The highlight owner is changed only when the answer flips, not on each frame of a long hold.
    if (ok != _couldPosedTipBeGlued) {
        _couldPosedTipBeGlued = ok;
        if (ok)
            _highlightManager->AddHighlightOwner(DreadStemHighlightManager::KeyOf(this));
        else
            _highlightManager->RemoteHighlightOwner(DreadStemHighlightManager::KeyOf(this));
    }
}

bool DreadStem::TryCutTipWithinSphere(Vector3 centre, float radius, bool canUproot) {
    // At least two samples, because t divides by n - 1. The walk starts at the root, so the first
    // hit is the sample nearest to it and the cut takes off the longest possible part.
    const int n = std::max(_colorPaintPointCount, 2);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        if ((Curve(_lastBasePoint0, _lastBasePoint1, _lastBasePoint2, t) - centre).SqrMagnitude() <= radius * radius)
            return CutTipAtT(t, canUproot);
    }
    return false;
}

// A plane can cross the curve twice. Of the crossings that lie on the lock (t in 0..1), the one
// closest to cutPosition is used. The cut is refused if that crossing is farther away than
// maxCutDistance.
bool DreadStem::TryCutTipWithPlane(Vector3 cutPosition, Vector3 cutNormal, float maxCutDistance, float maxAbsDot,
                                   bool canUproot) {
    const Vector3 p0 = _lastBasePoint0, p1 = _lastBasePoint1, p2 = _lastBasePoint2;
    const auto roots = QuadBezierUtils::EvalPlaneIntersection(p0, p1, p2, cutPosition, cutNormal);
    if (roots.count == 0) return false;
    float best = -1.0f, bestD = std::numeric_limits<float>::max();
    if (roots.t0 >= 0.0f && roots.t0 <= 1.0f) {
        best = roots.t0;
        bestD = (cutPosition - Curve(p0, p1, p2, roots.t0)).SqrMagnitude();
    }
    if (roots.count >= 2 && roots.t1 >= 0.0f && roots.t1 <= 1.0f) {
        const float d = (cutPosition - Curve(p0, p1, p2, roots.t1)).SqrMagnitude();
        if (d < bestD) {
            best = roots.t1;
            bestD = d;
        }
    }
    // best stays at -1 when no crossing lies on the lock, which covers that case even for an
    // unlimited distance.
    if (bestD > maxCutDistance * maxCutDistance || best < 0.0f) return false;
    // A maxAbsDot of 1 or more switches the angle check off.
    if (maxAbsDot < 1.0f &&
        std::abs(Vector3::Dot(cutNormal, QuadBezierUtils::EvalBezierTangent(p0, p1, p2, best))) > maxAbsDot)
        return false;
    return CutTipAtT(best, canUproot);
}

// Turns a requested cut into one that respects the minimum length. With a minimum of 0.1, a cut at
// t = 0.125 that would keep 0.05 moves out to 0.125 * 0.1 / 0.05 = 0.25. If uprooting is allowed,
// the same cut takes the whole lock at t = 0 instead.
bool DreadStem::CutTipAtT(float cutT, bool canUproot) {
    const Vector3 p0 = _lastBasePoint0, p1 = _lastBasePoint1, p2 = _lastBasePoint2;
    float t = Clamp01(cutT);
    const float kept = QuadBezierUtils::EvalApproxArcLength(p0, p1, p2, 0.0f, t, 16);
    const float min = GetLengthMin(), max = GetLengthMax();
    if (kept < min) {
        if (canUproot) {
            CreateTipCut(0.0f, true, true);
            return true;
        }
        // Cut farther out so that about the minimum remains; a cut at the root itself, or a lock that is shorter
        // than the minimum as a whole, keeps the whole rendered curve and only drops what lies beyond.
        t = kept > 0.0f ? std::min(t * min / kept, 1.0f) : std::min(min / std::max(_dreadLength, min), 1.0f);
    }
    // Small trimmings fall without a loose piece: with lengths from 0.1 to 0.6 the removed part
    // must measure at least 0.05.
    const bool piece = QuadBezierUtils::EvalApproxArcLength(p0, p1, p2, t, 1.0f, 16) >= 0.1f * (max - min);
    CreateTipCut(t, piece, false);
    return true;
}

void DreadStem::CreateTipCut(float cutT, bool shouldCreateTipCut, bool shouldUprootStem) {
    // Written as a negated range test so that NaN is rejected too.
    if (!(cutT >= 0.0f && cutT <= 1.0f)) throw std::out_of_range("cutT: T is outside of the [0..1] bounds.");
    if (dreadTip) dreadTip->ForceReleasePoser();
    const auto split = QuadBezierUtils::SplitAt(_lastBasePoint0, _lastBasePoint1, _lastBasePoint2, cutT);
    if (auto* vfx = tipCutVfx.Get()) {
        auto* vfxTransform = vfx->GetTransform();
        if (shouldUprootStem) {
            vfxTransform->SetPosition(GetTransform()->Position());
            vfxTransform->SetRotation(engine::Quaternion::LookRotation(GetTransform()->Forward(), Vector3::Up()));
        } else {
            vfxTransform->SetPosition(split.m);
            vfxTransform->SetRotation(engine::Quaternion::LookRotation(split.q1 - split.m, Vector3::Up()));
        }
        vfx->SetStartColor(_rootColor * 0.75f);
        vfx->Play();
    }
    // The order matters: the piece copies the strip and reads the paint window before the strip is
    // shifted. The shift in turn needs the old _dreadLength, which is only scaled further down.
    if (shouldCreateTipCut) CreateTipCutPiece(split.m, split.q1, split.p2, cutT);
    ShiftColorStrip(cutT);
    _lastPaintColor = _rootColor;
    // Drops any glue point on the part that was cut off, so the shortened lock hangs freely again.
    ResetGluedTip();
    if (stemGrowRotation) {
        const Vector3 f = GetTransform()->Forward(), g = stemGrowRotation->Forward();
        const auto from = engine::Quaternion::LookRotation(g, f);
        const auto to = engine::Quaternion::LookRotation(f, Vector3::Cross(f, Vector3::Cross(f, g)));
        // Relaxes the grow direction a quarter of the way back to the stem's forward: a lean of 40
        // degrees becomes 30.
        stemGrowRotation->SetRotation(engine::Quaternion::Slerp(from, to, 0.25f));
    }
    // For an uprooted lock this is zero, which RecalculateStemValues raises to the minimum length.
    // The object therefore keeps a valid shape until it is destroyed.
    _dreadLength *= cutT;
    RecalculateStemValues();
    if (shouldUprootStem && !_isUprooted) {
        _isUprooted = true;
        // Counts down because RemoveAttachmentItem shortens the list by one entry each time, dead
        // references included.
        for (auto i = static_cast<std::ptrdiff_t>(_attachmentItems.size()) - 1; i >= 0; --i) {
            DreadStemAttachment* item = _attachmentItems[static_cast<std::size_t>(i)].Get();
            RemoveAttachmentItem(item);
            if (item)
                if (auto* body = item->rigidbody.Get()) body->SetIsKinematic(false);
        }
        // Destruction waits for the next frame, so the code that asked for the cut can still use
        // the stem when this returns.
        if (IsActiveAndEnabled())
            CoroutineUtils::InvokeNextFrame(this, [this] { engine::Object::Destroy(GetGameObject()); });
    }
}

// The strip moves toward the tip by whole columns (u is a multiple of one column) and the freed root side takes the
// root colour: the texels are moved in place, as a blit of the strip offset by u would draw them.
void DreadStem::ShiftColorStrip(float cutT) {
    DreadRenderer* renderer = dreadRenderer.Get();
    if (!renderer) return;
    const auto strip = renderer->ColorPaintTexture();
    if (!strip) return;
    // Rounds the removed length up to whole columns: length 0.5 cut at 0.65 loses 0.175, which is
    // 3.5 segments of 0.05, so 4 columns and u = 4/32 = 0.125. On a strip 256 texels wide that is
    // a shift of 32.
    const float u = Clamp01(std::ceil(_dreadLength * (1.0f - cutT) / lineSegmentMaxLength) / 32.0f);
    engine::Color clear = _rootColor;
    // The texels are written directly, without a shader to convert them, so the colour is brought
    // into the linear space here.
    if (engine::Graphics::ActiveColorSpace() == engine::ColorSpace::Linear) clear = clear.Linear();
    clear.a = 1.0f;
    engine::PixelBuffer& pixels = strip->EditPixels();
    const int width = pixels.Width();
    const int shift = std::clamp(static_cast<int>(std::lround(u * static_cast<float>(width))), 0, width);
    for (int y = 0; y < pixels.Height(); ++y) {
        const int row = y * width;
        // Goes from right to left because source and target are the same row: each texel read lies
        // to the left and has not been overwritten yet.
        for (int x = width - 1; x >= 0; --x)
            pixels.Set(row + x, x >= shift ? pixels.Get(row + x - shift) : clear);
    }
}

// Builds the loose piece from a copy of the renderer's object, with its own mesh setup, body and
// colour strip. It covers the curve from the cut point m to the old tip p2.
void DreadStem::CreateTipCutPiece(const Vector3& m, const Vector3& r1, const Vector3& p2, float cutT) {
    DreadRenderer* renderer = dreadRenderer.Get();
    if (!renderer) return;
    engine::GameObject* copy = engine::Object::Instantiate(renderer->GetGameObject(), nullptr, true);
    copy->SetName(GetGameObject()->Name() + "_TipCut");
    copy->SetLayer(tipCutLayer);
    copy->GetTransform()->SetPosition(m);
    auto* pieceRenderer = copy->GetComponent<DreadRenderer>();
    pieceRenderer->ConfigureMesh(dreadRendererCurvePoints, dreadRendererSideVertices);
    copy->AddComponent<engine::Rigidbody>()->SetMass(0.1f);
    if (const auto strip = renderer->ColorPaintTexture(); strip && pieceRenderer->ColorPaintTexture())
        engine::Graphics::CopyTexture(*strip, *pieceRenderer->ColorPaintTexture());
    const float u = renderer->PaintTextureUStart();
    // Narrows the window to the part beyond the cut: a start of 0.65625 cut at 0.5 becomes
    // 0.828125, the outer half of the lock's columns.
    pieceRenderer->SetPaintTextureUStart(u + (1.0f - u) * cutT);
    // One sphere at each end gives the piece its collision shape. The centres are in local space,
    // so the copy must already have been moved to m.
    for (const Vector3& end : {m, p2}) {
        auto* sphere = copy->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(tipCutColliderRadius);
        sphere->SetCenter(copy->GetTransform()->InverseTransformPoint(end));
    }
    copy->AddComponent<DreadStemTipCut>()->Init(pieceRenderer, m, r1, p2, baseThickness, tipCutLifetime);
}

bool DreadStem::CheckCanGlueTipToHairSurface(Vector3 tip, bool checkDreadLength) const {
    const Vector3 root = GetTransform()->Position();
    const Vector3 f = stemGrowRotation ? stemGrowRotation->Forward() : GetTransform()->Forward();
    const Vector3 bend = root + f * (_dreadBendPoint * _dreadLength);
    // A tip closer to the root than the bend point is refused, since the curve would have to fold
    // back on itself.
    if ((root - bend).SqrMagnitude() > (root - tip).SqrMagnitude()) return false;
    if (checkDreadLength) {
        const float length = EvalCurveLength();
        // The held curve may not differ too much from its length at the grab: one grabbed at 0.3
        // may measure between 0.2 and 0.5. A zero length gives ratio 0 and is refused.
        const float ratio = length > 0.0f ? _tipPosedInitCurveLength / length : 0.0f;
        if (ratio < 0.6f || ratio > 1.5f) return false;
    }
    if (!_dreadRegistry || _dreadRegistry->GrowSurfaces().empty()) return false;
    const auto [q, n] = _dreadRegistry->GrowSurfaces().front()->EvalClosestPointOnSurface(tip);
    engine::Color color;
    float h = 0.0f;
    // The result can be ignored: a miss reports height 0, and the bare surface point is then used.
    _dreadRegistry->ReadHairValues(q, n, color, h);
    const Vector3 lifted = q + n * h;
    const float reach = 1.5f * baseThickness;
    // The tip must be within 1.5 base thicknesses of the hair surface, 0.03 for a thickness of
    // 0.02, and not below it along the normal.
    return (lifted - tip).SqrMagnitude() <= reach * reach && Vector3::Dot(n, tip - lifted) >= 0.0f;
}

void DreadStem::GlueTip(Vector3 tipPosition, bool triggerEvent) {
    _isTipGlued = true;
    _gluedTipPos = GetTransform()->InverseTransformPoint(tipPosition);
    // The remembered test is used up here, so a later release needs a new pass before it can glue
    // again.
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

// Before the start there is no painting yet, so the colour is only stored and OnStarted paints it.
// After that, root and last paint colour are both kept opaque, whatever alpha comes in.
void DreadStem::ColorPaintClear(engine::Color color) {
    if (!_hasStarted) {
        _rootColor = color;
        return;
    }
    const engine::Color opaque(color.r, color.g, color.b, 1.0f);
    if (auto* renderer = dreadRenderer.Get()) renderer->ColorPaintClear(opaque);
    _rootColor = _lastPaintColor = opaque;
}

// Paints one strip column for each curve sample inside the sphere and returns false if none was
// hit. With 11 samples the window is 11/32 wide, starts at 0.65625 and each column is 1/32. Beyond
// 32 samples the columns become narrower to fit the full strip.
bool DreadStem::ColorPaintSphereBrush(Vector3 centre, float radius, const std::shared_ptr<engine::Material>& brush) {
    const int n = _colorPaintPointCount;
    DreadRenderer* renderer = dreadRenderer.Get();
    if (n < 1 || !renderer || !brush) return false;
    const float w = Clamp01(static_cast<float>(n) / 32.0f), uStart = 1.0f - w, c = w / static_cast<float>(n);
    const engine::Color color = brush->MainColor();
    std::shared_ptr<engine::CommandBuffer> list;
    for (int i = 0; i < n; ++i) {
        const float t = n == 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        if ((centre - Curve(_lastBasePoint0, _lastBasePoint1, _lastBasePoint2, t)).SqrMagnitude() > radius * radius)
            continue;
        // The command list is fetched at the first hit only, so a brush that misses does no GPU
        // work. It is handed back after execution.
        if (!list) list = renderer->ObtainColorPaintCmd();
        float start = uStart + c * static_cast<float>(i), width = c;
        if (i == 0) {
            // Sample 0 is the root: painting it also changes the colour used for later regrowth
            // and cuts, and colours the scalp hair around it.
            _rootColor = engine::Color(color.r, color.g, color.b, 1.0f);
            if (auto* helper = paintHelper.Get())
                helper->PaintHairColor(GetTransform()->Position(), hairClearRadius, color);
            start = 0.0f;  // the root column also covers the strip before the stem's first column
            width = uStart + c;
        }
        list->DrawMesh(Vessar::Utils::RTUtils::GetQuad(),
                       engine::Matrix4x4::TRS(Vector3(start, 0, 0), engine::Quaternion::Identity(),
                                              Vector3(width, 1, 0)),
                       brush, 0, 0);
    }
    if (!list) return false;
    engine::Graphics::ExecuteCommandBuffer(*list);
    renderer->ReleaseColorPaintCmd(std::move(list));
    renderer->SetPaintTextureUStart(uStart);
    _lastPaintColor = engine::Color(color.r, color.g, color.b, 1.0f);
    return true;
}

void DreadStem::ClearHairAtRootPoint() {
    if (auto* helper = paintHelper.Get())
        helper->ClearHair(GetTransform()->Position(), GetTransform()->Forward(), hairClearRadius);
}

void DreadStem::PaintHairAtRootPoint() {
    if (auto* helper = paintHelper.Get()) helper->PaintHairColor(GetTransform()->Position(), hairClearRadius, _rootColor);
}

bool DreadStem::ReadHairValuesAtRootPoint(engine::Color& color, float& height) const {
    if (auto* helper = paintHelper.Get())
        return helper->ReadHairValues(GetTransform()->Position(), GetTransform()->Forward(), color, height);
    // Without a helper the answer matches a ray that misses: white, height 0 and false.
    color = engine::Color(1, 1, 1, 1);
    height = 0.0f;
    return false;
}

// Only the stem and the registry get an explicit execution order here, since the registry's redraw
// depends on running after the stems.
void RegisterDreadStemComponents() {
    using engine::ComponentRegistry;
    engine::SetExecutionOrder<DreadStem>(DreadStem::kExecutionOrder);
    engine::SetExecutionOrder<DreadRegistry>(DreadRegistry::kExecutionOrder);
    ComponentRegistry::Register<DreadRegistry>("DreadRegistry");
    ComponentRegistry::Register<DreadStem>("DreadStem");
    ComponentRegistry::Register<DreadStemTip>("DreadStemTip");
    ComponentRegistry::Register<DreadStemPaintHelper>("DreadStemPaintHelper");
    ComponentRegistry::Register<DreadStemAttachment>("DreadStemAttachment");
    ComponentRegistry::Register<DreadStemTipCut>("DreadStemTipCut");
    ComponentRegistry::Register<HiddenDreadChapterHandler>("HiddenDreadChapterHandler");
    ComponentRegistry::Register<DreadGrowSurface>("DreadGrowSurface");
}

}  // namespace Game
