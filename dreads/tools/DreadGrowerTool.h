#pragma once

#include <memory>
#include <vector>

#include "core/content/DreadStemType.h"
#include "dreads/stem/DreadStemTip.h"
#include "engine/content/JsonMapper.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/MeshResources.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Vector3.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class Animator;
class GameObject;
class LineRenderer;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace Voq {
class Button;
}

namespace Game {

class DreadGrowSurface;
class DreadStem;
class GrabbableFeedback;
class GrabStateChecker;

/// The hand-held tool that plants dread stems on a customer's head and lengthens them: the trigger captures the
/// nearest free tip (or plants a new stem on the grow surface in reach), the captured tip follows the tool, and
/// every growIterPeriod the stem's expected length grows by half of how far the tip was pulled out since. A mode
/// button chooses the kind of stem planted. Runs before the stems in the late phase.
class DreadGrowerTool : public Voq::GrabbableEvents, public DreadStemTip::IManualPoser {
public:
    /// Before the stems (20010) in the late phase.
    static constexpr int kExecutionOrder = 20000;
    static constexpr int TOTAL_CHANGE_MODE_ANIMATIONS = 3;
    static constexpr float MODE_SWITCH_BUTTON_DEBOUNCE_TIMEOUT = 0.35f;

    enum class InteractionTargetType { None = 0, PlantNewStem = 1, CaptureExistingStem = 2, FailToPlantStem = 3 };

    /// One mode of the button.
    struct DreadMode {
        std::shared_ptr<engine::Material> buttonBodyMaterial;
        std::shared_ptr<engine::Material> buttonIconMaterial;
        DreadStemType dreadStemType = DreadStemType::Classic;
        bool useCustomStemTemplate = false;
        engine::Ref<engine::GameObject> dreadStemTemplate;
        ENGINE_FIELDS(DreadMode, buttonBodyMaterial, buttonIconMaterial, dreadStemType, useCustomStemTemplate,
                      dreadStemTemplate)
        /// The custom template, else the provider's first of the kind.
        DreadStem* FetchDreadStemTemplate() const;
    };

    /// Activation and busy-work signals of the tool's look and haptics.
    struct VisualActivationState {
        float busyWorkMinDuration = 0.5f;
        engine::SerializedEvent<> onActivated, onDeactivated, onStartBusyWork, onStopBusyWork;
        ENGINE_FIELDS(VisualActivationState, busyWorkMinDuration, onActivated, onDeactivated, onStartBusyWork,
                      onStopBusyWork)
        void Activate();
        void Deactivate();
        void OnDoingBusyWork();
        void Update(float dt);
        void ForceStopBusyWork();
        bool IsActivated() const { return _isActivated; }
        bool IsBusy() const { return _busyWorkTimeLeft > 0.0f; }

    private:
        bool _isActivated = false;
        float _busyWorkTimeLeft = 0.0f;
    };

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleSystem> vfxHairTemplate;
    float tipCaptureMaxRadius = 0.05f;
    engine::Ref<engine::Transform> tipCapturePoint;
    float growIterPeriod = 0.25f;
    float dreadPlantMinStemDistance = 0.035f;
    float dreadPlantMaxSurfaceDist = 0.25f;
    engine::Ref<GrabbableFeedback> grabFeedback;
    float busyWorkHapticFrequency = 0.1f;
    float busyWorkHapticAmplitude = 0.1f;
    engine::Ref<Voq::Button> btnToggleDreadMode;
    engine::Ref<engine::Renderer> buttonBodyRenderer;
    engine::Ref<engine::Renderer> buttonIconRenderer;
    std::vector<engine::Ref<engine::ParticleSystem>> effectsToColor;
    engine::Ref<engine::LineRenderer> interTargetLine;
    int interTargetLinePoints = 8;
    std::shared_ptr<engine::Mesh> interHandleMesh;
    std::shared_ptr<engine::Material> interHandleMatCaptureExisting;
    std::shared_ptr<engine::Material> interHandleMatPlantNew;
    std::shared_ptr<engine::Material> interHandleMatFailToPlant;
    std::vector<DreadMode> dreadModes;
    VisualActivationState activationState;
    engine::SerializedEvent<> onDreadPlanted, onDreadCaptured, onDreadReleased;

    ENGINE_FIELDS(DreadGrowerTool, animator, vfxHairTemplate, tipCaptureMaxRadius, tipCapturePoint, growIterPeriod,
                  dreadPlantMinStemDistance, dreadPlantMaxSurfaceDist, grabFeedback, busyWorkHapticFrequency,
                  busyWorkHapticAmplitude, btnToggleDreadMode, buttonBodyRenderer, buttonIconRenderer, effectsToColor,
                  interTargetLine, interTargetLinePoints, interHandleMesh, interHandleMatCaptureExisting,
                  interHandleMatPlantNew, interHandleMatFailToPlant, dreadModes, activationState, onDreadPlanted,
                  onDreadCaptured, onDreadReleased)

    void OnCreated() override;
    void OnStarted() override;
    void OnGrab(Voq::Grabber* grabber) override;
    void OnRelease() override;
    void OnTrigger(float triggerValue) override;
    void OnLateFrame() override;
    void OnBeginPosing(DreadStemTip* tip) override;
    void OnEndPosing(DreadStemTip* tip) override;

    GrabStateChecker* GetGrabStateChecker() const { return _grabStateChecker; }
    bool TryCaptureDread();
    DreadStem* TryFindDreadToCapture() const;
    bool TryHitDreadGrowSurface(DreadGrowSurface*& surface, engine::Vector3& position, engine::Vector3& normal) const;
    bool CheckCanPlantDread(engine::Vector3 position) const;
    void CaptureDread(DreadStem* stem);
    void ReleaseCapturedDread();
    /// One growth step: the length added, or -1 when nothing grew.
    float TryGrowCapturedDread();
    void ToggleDreadMode();
    void SetCurrentDreadMode(DreadStemType stemType);
    /// Selects a mode on the next frame; throws std::out_of_range outside the modes.
    void SetCurrentDreadMode(int modeIdx);
    const DreadMode& GetCurrentDreadMode() const;
    int CurrentDreadModeIndex() const { return _currentDreadModeIdx; }
    void SimulateDreadModeButtonVisualPress();
    void UpdateToggleDreadModeButtonView();
    void UpdateTargetLine(engine::Vector3 dstPos, engine::Vector3 dstFwd);
    void SetInterCandidateDread(DreadStem* stem);

    DreadStem* CapturedDread() const { return _capturedDread.Get(); }
    DreadStem* InterCandidateDread() const { return _lastInterCandidateDread.Get(); }
    InteractionTargetType LastTargetType() const { return _lastTargetType; }

private:
    void Release(bool posingEnded);
    void OnTriggerPressed();
    void OnTriggerReleased();
    void PlantDread(DreadGrowSurface* surface, engine::Vector3 position, engine::Vector3 normal);
    void OnModeButtonPressed();
    engine::Vector3 CapturePoint() const;
    engine::Vector3 CaptureForward() const;

    GrabStateChecker* _grabStateChecker = nullptr;
    bool _wasTriggerPressed = false;
    engine::Ref<DreadStem> _capturedDread;
    float _dreadLastExpectedLength = 0.0f;
    float _dreadLastCurveLength = 0.0f;
    float _timeTillNextGrow = 0.0f;
    engine::Ref<Voq::Grabber> _currentGrabber;
    engine::Ref<DreadStem> _lastInterCandidateDread;
    engine::Vector3 _lastInterTargetPosition;
    engine::Vector3 _lastInterTargetForward;
    int _currentDreadModeIdx = 0;
    float _modeButtonLastPressTime = -3.402823e38f;
    bool _isHeld = false;
    InteractionTargetType _lastTargetType = InteractionTargetType::None;
    std::vector<engine::Vector3> _linePositions;
};

}  // namespace Game
