/*
 * Lets a held tool catch the tip of an existing stem or plant a new one, then lengthens that stem
 * as its tip is pulled. A trigger press tries a capture first and planting second, and both end in
 * CaptureDread. From then on OnLateFrame moves the tip to the capture point and grows the stem
 * periodically, until the trigger, the grab or the tip's posing ends. With nothing captured, the
 * same late frame picks the target to show and highlight. _capturedDread decides which of the two
 * branches runs, and activationState turns growth into start and stop events for the haptics.
 */
#include "dreads/tools/DreadGrowerTool.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/utils/CoroutineUtils.h"
#include "core/utils/CubicBezierUtils.h"
#include "customer_work/feedback/GrabbableFeedback.h"
#include "customer_work/tools/GrabStateChecker.h"
#include "dreads/set/DreadCharacter.h"
#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "dreads/stem/DreadTemplateProvider.h"
#include "dreads/tools/DreadGrowSurface.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Animator.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/ui/Button.h"

namespace Game {

using engine::Vector3;

namespace {
constexpr float kTriggerPressThreshold = 0.3f;
const char* const kModeTriggers[DreadGrowerTool::TOTAL_CHANGE_MODE_ANIMATIONS] = {"ChangeMode0", "ChangeMode1",
                                                                                  "ChangeMode2"};
}  // namespace

// A custom template that is switched on but not set falls through to the provider, which picks by
// stem type.
DreadStem* DreadGrowerTool::DreadMode::FetchDreadStemTemplate() const {
    if (useCustomStemTemplate)
        if (engine::GameObject* templ = dreadStemTemplate.Get()) return templ->GetComponent<DreadStem>();
    return DreadTemplateProvider::Instance().GetFirstStem(dreadStemType);
}

void DreadGrowerTool::VisualActivationState::Activate() {
    if (_isActivated) return;
    _isActivated = true;
    onActivated.Invoke();
}

void DreadGrowerTool::VisualActivationState::Deactivate() {
    if (!_isActivated) return;
    _isActivated = false;
    onDeactivated.Invoke();
}

// Restarts the countdown but raises the start event only when coming from idle, so repeated growth
// within busyWorkMinDuration reads as one unbroken stretch of work.
void DreadGrowerTool::VisualActivationState::OnDoingBusyWork() {
    if (!_isActivated) return;
    const bool wasBusy = _busyWorkTimeLeft > 0.0f;
    _busyWorkTimeLeft = busyWorkMinDuration;
    if (!wasBusy) onStartBusyWork.Invoke();
}

void DreadGrowerTool::VisualActivationState::Update(float dt) {
    if (!_isActivated || _busyWorkTimeLeft <= 0.0f) return;
    _busyWorkTimeLeft -= dt;
    if (_busyWorkTimeLeft <= 0.0f) onStopBusyWork.Invoke();
}

// Ends the work at once instead of waiting for the countdown. It does nothing once the state is
// deactivated, so it has to run before Deactivate for listeners to get their stop event.
void DreadGrowerTool::VisualActivationState::ForceStopBusyWork() {
    if (!_isActivated || _busyWorkTimeLeft <= 0.0f) return;
    _busyWorkTimeLeft = -1.0f;
    onStopBusyWork.Invoke();
}

void DreadGrowerTool::OnCreated() {
    GrabbableEvents::OnCreated();
    _grabStateChecker = GetComponent<GrabStateChecker>();
    // At least two points are kept because UpdateTargetLine divides by the count minus one.
    _linePositions.assign(static_cast<std::size_t>(std::max(interTargetLinePoints, 2)), Vector3::Zero());
    if (auto* line = interTargetLine.Get()) {
        line->SetUseWorldSpace(true);
        line->SetPositionCount(static_cast<int>(_linePositions.size()));
        line->SetEnabled(false);
    }
    if (auto* button = btnToggleDreadMode.Get()) button->SetEnabled(false);
}

void DreadGrowerTool::OnStarted() {
    if (auto* button = btnToggleDreadMode.Get())
        button->onButtonDown.AddListener([this] { OnModeButtonPressed(); });
    UpdateToggleDreadModeButtonView();
    activationState.onStartBusyWork.AddListener([this] {
        if (auto* feedback = grabFeedback.Get())
            feedback->TryStartContinuousHaptic(busyWorkHapticFrequency, busyWorkHapticAmplitude);
    });
    // Pairs with the start listener above. A continuous haptic runs until this event, so each path
    // that ends the work has to raise it.
    activationState.onStopBusyWork.AddListener([this] {
        if (auto* feedback = grabFeedback.Get()) feedback->StopContinuousHaptic();
    });
}

Vector3 DreadGrowerTool::CapturePoint() const {
    return tipCapturePoint ? tipCapturePoint->Position() : GetTransform()->Position();
}
Vector3 DreadGrowerTool::CaptureForward() const {
    return tipCapturePoint ? tipCapturePoint->Forward() : GetTransform()->Forward();
}

void DreadGrowerTool::OnGrab(Voq::Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    _currentGrabber = grabber;
    _isHeld = true;
    activationState.Activate();
}

void DreadGrowerTool::OnRelease() {
    GrabbableEvents::OnRelease();
    // The captured stem is let go while the state is still active. After Deactivate,
    // ForceStopBusyWork would return early and the haptic would go on.
    OnTriggerReleased();
    activationState.Deactivate();
    _currentGrabber = nullptr;
    _isHeld = false;
}

void DreadGrowerTool::OnTrigger(float triggerValue) {
    GrabbableEvents::OnTrigger(triggerValue);
    // Turns the analogue value into single press and release calls. The readings 0.2, 0.5, 0.6,
    // 0.3 give one press at 0.5 and one release at 0.3, since the threshold itself counts as
    // released.
    if (triggerValue > kTriggerPressThreshold && !_wasTriggerPressed) {
        _wasTriggerPressed = true;
        OnTriggerPressed();
    } else if (triggerValue <= kTriggerPressThreshold && _wasTriggerPressed) {
        _wasTriggerPressed = false;
        OnTriggerReleased();
    }
}

void DreadGrowerTool::OnTriggerPressed() {
    if (auto* line = interTargetLine.Get()) line->SetEnabled(false);
    // An existing tip in reach wins over planting, even when the scalp is in reach as well.
    if (TryCaptureDread()) return;
    DreadGrowSurface* surface = nullptr;
    Vector3 position, normal;
    if (!TryHitDreadGrowSurface(surface, position, normal) || !CheckCanPlantDread(position)) return;
    PlantDread(surface, position, normal);
}

void DreadGrowerTool::OnTriggerReleased() {
    if (auto* line = interTargetLine.Get()) line->SetEnabled(false);
    ReleaseCapturedDread();
}

// Plants a copy of the current mode's template at the scalp point, facing along the normal, and
// stretches it to the capture point at once. It ends by capturing the new stem, so the same
// trigger pull goes on to grow it.
void DreadGrowerTool::PlantDread(DreadGrowSurface* surface, Vector3 position, Vector3 normal) {
    DreadCharacter* character = DreadRegistry::RequireInstance()->FindDreadCharacter(surface);
    DreadStem* templ = GetCurrentDreadMode().FetchDreadStemTemplate();
    engine::Transform* container =
            character->DreadContainer() ? character->DreadContainer() : character->GetTransform();
    engine::GameObject* copy = engine::Object::Instantiate(
            templ->GetGameObject(), position, engine::Quaternion::LookRotation(normal, Vector3::Up()), container);
    auto* stem = copy->GetComponent<DreadStem>();
    stem->Init(character);
    const Vector3 capture = CapturePoint();
    // The starting length is the straight distance from root to tool, so the tip can reach the
    // capture point without stretching.
    stem->SetExpectedLength((position - capture).Magnitude());
    stem->SetTipPosition(capture);
    stem->ClearHairAtRootPoint();
    engine::Color color(1, 1, 1, 1);
    float height = 0.0f;
    if (stem->ReadHairValuesAtRootPoint(color, height)) {
        stem->ColorPaintClear(color);
        stem->PaintHairAtRootPoint();
    } else {
        color = engine::Color(1, 1, 1, 1);
    }
    if (auto* vfx = vfxHairTemplate.Get()) {
        // The burst appears at the target last shown by OnLateFrame, which includes the height of
        // the hair, not at the bare scalp point.
        engine::GameObject* burst = engine::Object::Instantiate(
                vfx->GetGameObject(), _lastInterTargetPosition,
                engine::Quaternion::LookRotation(_lastInterTargetForward, Vector3::Up()));
        if (auto* particles = burst->GetComponent<engine::ParticleSystem>()) {
            particles->SetStartColor(color * 0.75f);
            burst->SetActive(true);
            particles->Play();
        }
    }
    onDreadPlanted.Invoke();
    CaptureDread(stem);
}

DreadStem* DreadGrowerTool::TryFindDreadToCapture() const {
    DreadRegistry* registry = DreadRegistry::Instance();
    if (!registry) return nullptr;
    const Vector3 capture = CapturePoint();
    DreadStem* best = nullptr;
    // Starting from the squared radius makes one comparison do both jobs: a tip must be strictly
    // inside the radius and closer than the best so far.
    float bestD = tipCaptureMaxRadius * tipCaptureMaxRadius;
    for (DreadStem* stem : registry->Stems()) {
        // A tip that already has a poser is passed over, so this tool does not take a stem out of
        // another one's hold.
        if (stem->IsTipBeingPosed()) continue;
        const float d = (stem->GetTipPosition() - capture).SqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = stem;
        }
    }
    return best;
}

bool DreadGrowerTool::TryCaptureDread() {
    if (_capturedDread.Get()) return false;
    DreadStem* stem = TryFindDreadToCapture();
    if (!stem) return false;
    CaptureDread(stem);
    return true;
}

bool DreadGrowerTool::TryHitDreadGrowSurface(DreadGrowSurface*& surface, Vector3& position, Vector3& normal) const {
    surface = nullptr;
    position = normal = Vector3::Zero();
    DreadRegistry* registry = DreadRegistry::Instance();
    if (!registry) return false;
    const Vector3 capture = CapturePoint();
    const float reach = dreadPlantMaxSurfaceDist * dreadPlantMaxSurfaceDist;
    for (DreadGrowSurface* candidate : registry->GrowSurfaces()) {
        const auto [q, n] = candidate->EvalClosestPointOnSurface(capture);
        if ((q - capture).SqrMagnitude() < reach) {  // the last surface in reach wins
            surface = candidate;
            position = q;
            normal = n;
        }
    }
    return surface != nullptr;
}

bool DreadGrowerTool::CheckCanPlantDread(Vector3 position) const {
    DreadRegistry* registry = DreadRegistry::Instance();
    // Without a registry there are no known stems to keep a distance from, so planting is allowed.
    // A root exactly at the minimum distance is allowed too.
    if (!registry) return true;
    const float min = dreadPlantMinStemDistance * dreadPlantMinStemDistance;
    for (DreadStem* stem : registry->Stems())
        if ((stem->GetTransform()->Position() - position).SqrMagnitude() < min) return false;
    return true;
}

void DreadGrowerTool::CaptureDread(DreadStem* stem) {
    // Whatever was held is released first, with its final growth, before the fields below are
    // overwritten for the new stem.
    ReleaseCapturedDread();
    SetInterCandidateDread(nullptr);
    if (!stem) return;
    _timeTillNextGrow = growIterPeriod;
    // The baseline for growth: only curve length gained after this moment lengthens the stem.
    _dreadLastCurveLength = stem->EvalCurveLength();
    _dreadLastExpectedLength = stem->GetExpectedLength();
    _capturedDread = stem;
    stem->SetTipManualPoser(this);
    // Switches the tool to the mode of the captured stem, so the next planting continues with the
    // same type.
    SetCurrentDreadMode(stem->StemType());
    for (const auto& ref : effectsToColor)
        if (auto* effect = ref.Get()) effect->SetStartColor(stem->RootColor());
    activationState.OnDoingBusyWork();
    onDreadCaptured.Invoke();
}

void DreadGrowerTool::ReleaseCapturedDread() { Release(false); }

// The shared end of a capture. posingEnded is true when the call comes from OnEndPosing, where the
// tip is already dropping its poser.
void DreadGrowerTool::Release(bool posingEnded) {
    DreadStem* stem = _capturedDread.Get();
    if (!stem) {
        _capturedDread = nullptr;
        return;
    }
    // Credits the stretch since the last periodic step, which would otherwise be lost on release.
    // It needs _capturedDread, so it runs before that is cleared.
    TryGrowCapturedDread();
    // Cleared before the poser is removed: should that lead back into OnEndPosing, the nested call
    // finds no stem and returns without a second release event.
    _capturedDread = nullptr;
    // When the tip's posing is ending already (another poser, a cut), the tip clears its poser itself.
    if (!posingEnded) stem->SetTipManualPoser(nullptr);
    activationState.ForceStopBusyWork();
    onDreadReleased.Invoke();
}

// Adds half of the curve's stretch since the baseline to the expected length, up to the stem's
// maximum. With length 0.30, baseline 0.30 and a curve of 0.34, the new length is 0.32 and the
// result about 0.02. A result of -1 means nothing grew.
float DreadGrowerTool::TryGrowCapturedDread() {
    DreadStem* stem = _capturedDread.Get();
    if (!stem) return -1.0f;
    const float length = stem->GetExpectedLength(), max = stem->GetLengthMax();
    if (length >= max) return -1.0f;
    const float curve = stem->EvalCurveLength();
    if (curve <= _dreadLastCurveLength) return -1.0f;
    const float grown = std::min(max, length + (curve - _dreadLastCurveLength) * 0.5f);
    stem->SetExpectedLength(grown);
    _dreadLastExpectedLength = grown;
    // Measured again because the new expected length may change the curve; the old reading could
    // count the same stretch twice.
    _dreadLastCurveLength = stem->EvalCurveLength();
    return grown - length;
}

void DreadGrowerTool::OnBeginPosing(DreadStemTip*) {}

void DreadGrowerTool::OnEndPosing(DreadStemTip*) { Release(true); }

void DreadGrowerTool::OnLateFrame() {
    const float dt = engine::Time::DeltaTime();
    activationState.Update(dt);
    if (DreadStem* stem = _capturedDread.Get()) {
        // The tip follows the tool in each late frame, while growth runs only once per
        // growIterPeriod.
        stem->SetTipPosition(CapturePoint());
        _timeTillNextGrow -= dt;
        if (_timeTillNextGrow <= 0.0f) {
            _timeTillNextGrow = growIterPeriod;
            if (TryGrowCapturedDread() > 0.0f) activationState.OnDoingBusyWork();
        }
        // A captured stem ends the frame here, so no target is searched for or drawn while one is
        // held.
        return;
    }
    DreadStem* candidate = nullptr;
    if (_isHeld) {
        candidate = TryFindDreadToCapture();
        InteractionTargetType kind = InteractionTargetType::None;
        Vector3 target, forward;
        DreadGrowSurface* surface = nullptr;
        if (candidate) {
            const auto [point, derivative] = candidate->EvalTipVisualPoint();
            target = point;
            forward = derivative;
            kind = InteractionTargetType::CaptureExistingStem;
        } else if (TryHitDreadGrowSurface(surface, target, forward)) {
            // A spot too close to another root is still shown, with the failure material, so the
            // user can see why a press would plant nothing.
            kind = CheckCanPlantDread(target) ? InteractionTargetType::PlantNewStem
                                              : InteractionTargetType::FailToPlantStem;
            engine::Color color;
            float height = 0.0f;
            // Lifts the marker from the scalp to the top of the hair along the normal. The
            // planting check above has already used the bare scalp point.
            if (DreadRegistry::RequireInstance()->ReadHairValues(target, forward, color, height))
                target += forward * height;
        }
        _lastTargetType = kind;
        if (auto* line = interTargetLine.Get()) line->SetEnabled(kind != InteractionTargetType::None);
        if (kind != InteractionTargetType::None) {
            const std::shared_ptr<engine::Material>& material =
                    kind == InteractionTargetType::CaptureExistingStem ? interHandleMatCaptureExisting
                    : kind == InteractionTargetType::PlantNewStem     ? interHandleMatPlantNew
                                                                      : interHandleMatFailToPlant;
            if (auto* line = interTargetLine.Get(); line && material) line->SetSharedMaterial(material);
            UpdateTargetLine(target, forward);
            engine::Graphics::DrawMesh(interHandleMesh,
                                       engine::Matrix4x4::TRS(target, engine::Quaternion::LookRotation(forward, Vector3::Up()),
                                                              Vector3::One()),
                                       material, GetGameObject()->Layer());
            _lastInterTargetPosition = target;
            _lastInterTargetForward = forward;
        }
    } else {
        _lastTargetType = InteractionTargetType::None;
    }
    // Also reached when the tool is not held: the candidate is then null, which takes the
    // highlight off the last stem.
    SetInterCandidateDread(candidate);
}

void DreadGrowerTool::SetInterCandidateDread(DreadStem* stem) {
    DreadStem* last = _lastInterCandidateDread.Get();
    if (stem == last) return;
    // The key comes from this tool's address, so two tools aiming at one stem add and remove their
    // highlights separately.
    const auto key = DreadStemHighlightManager::KeyOf(static_cast<const void*>(this));
    if (last) last->HighlightManager().RemoteHighlightOwner(key);
    _lastInterCandidateDread = stem;
    if (!stem) return;
    stem->HighlightManager().AddHighlightOwner(key);
    // The early return for an unchanged stem means the hover feedback plays once per new
    // candidate, not in each frame.
    if (Voq::Grabber* grabber = _currentGrabber.Get())
        if (GrabbableFeedback* feedback = stem->TipGrabFeedback()) feedback->PlayFeedbackOnHover(grabber);
}

void DreadGrowerTool::UpdateTargetLine(Vector3 dstPos, Vector3 dstFwd) {
    const Vector3 p0 = CapturePoint();
    // The curve's handles are 0.35 of the distance long: 0.2 apart gives 0.07. The line therefore
    // leaves along the tool's forward axis and meets the target along its own direction.
    const float d = 0.35f * (p0 - dstPos).Magnitude();
    const Vector3 p1 = p0 + CaptureForward() * d, p2 = dstPos + dstFwd * d, p3 = dstPos;
    const int n = static_cast<int>(_linePositions.size());
    for (int i = 0; i < n; ++i)
        _linePositions[static_cast<std::size_t>(i)] =
                CubicBezierUtils::EvalBezierPoint(p0, p1, p2, p3, static_cast<float>(i) / static_cast<float>(n - 1));
    if (auto* line = interTargetLine.Get())
        for (int i = 0; i < n; ++i) line->SetPosition(i, _linePositions[static_cast<std::size_t>(i)]);
}

void DreadGrowerTool::OnModeButtonPressed() {
    // Presses within the timeout after the last mode change are ignored, including changes made by
    // a capture.
    if (engine::Time::Now() - _modeButtonLastPressTime > MODE_SWITCH_BUTTON_DEBOUNCE_TIMEOUT) ToggleDreadMode();
}

void DreadGrowerTool::ToggleDreadMode() {
    if (dreadModes.empty()) return;
    // Wraps round: with three modes, index 2 is followed by 0.
    _currentDreadModeIdx = (_currentDreadModeIdx + 1) % static_cast<int>(dreadModes.size());
    _modeButtonLastPressTime = engine::Time::Now();
    UpdateToggleDreadModeButtonView();
    SimulateDreadModeButtonVisualPress();
}

void DreadGrowerTool::SetCurrentDreadMode(int modeIdx) {
    if (modeIdx == _currentDreadModeIdx) return;
    if (modeIdx < 0 || modeIdx >= static_cast<int>(dreadModes.size()))
        throw std::out_of_range("modeIdx is outside of the the dread mode index bounds.");
    // Set before the button is moved, so a button-down event caused by that move falls within the
    // debounce time and does not toggle the mode again.
    _modeButtonLastPressTime = engine::Time::Now();
    SimulateDreadModeButtonVisualPress();
    // The button shows as pressed now and the mode changes in the next frame. Until then
    // GetCurrentDreadMode still returns the old mode.
    CoroutineUtils::InvokeNextFrame(this, [this, modeIdx] {
        _currentDreadModeIdx = modeIdx;
        UpdateToggleDreadModeButtonView();
    });
}

void DreadGrowerTool::SetCurrentDreadMode(DreadStemType stemType) {
    for (std::size_t i = 0; i < dreadModes.size(); ++i) {
        const DreadStem* templ = dreadModes[i].FetchDreadStemTemplate();
        // The first mode with a matching type wins. When none matches, the current mode stays.
        if (templ && templ->StemType() == stemType) {
            SetCurrentDreadMode(static_cast<int>(i));
            return;
        }
    }
}

const DreadGrowerTool::DreadMode& DreadGrowerTool::GetCurrentDreadMode() const {
    if (dreadModes.empty()) throw std::out_of_range("The dread grower tool has no modes.");
    return dreadModes.at(static_cast<std::size_t>(_currentDreadModeIdx));
}

void DreadGrowerTool::SimulateDreadModeButtonVisualPress() {
    if (auto* button = btnToggleDreadMode.Get()) button->GetTransform()->SetLocalPosition(button->GetButtonDownPosition());
}

void DreadGrowerTool::UpdateToggleDreadModeButtonView() {
    if (dreadModes.empty()) return;
    const DreadMode& mode = GetCurrentDreadMode();
    if (auto* body = buttonBodyRenderer.Get(); body && mode.buttonBodyMaterial)
        body->SetSharedMaterial(mode.buttonBodyMaterial);
    if (auto* icon = buttonIconRenderer.Get(); icon && mode.buttonIconMaterial)
        icon->SetSharedMaterial(mode.buttonIconMaterial);
    // The index is clamped to the trigger names available, so modes beyond the last name share its
    // animation.
    if (auto* anim = animator.Get())
        anim->SetTrigger(kModeTriggers[std::clamp(_currentDreadModeIdx, 0, TOTAL_CHANGE_MODE_ANIMATIONS - 1)]);
}

}  // namespace Game
