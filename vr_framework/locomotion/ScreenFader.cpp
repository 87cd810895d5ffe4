/*
 * Covers the main camera's view with a world-space quad and animates the alpha of its CanvasGroup.
 * The fade requests stop the running coroutine and start Fade from the opacity shown at that
 * moment, so a reversal midway does not jump. A scene load sets the opacity directly and, after a
 * delay, requests a fade to clear. Without a quad, fade requests and scene loads have no effect.
 */
#include "vr_framework/locomotion/ScreenFader.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Voq {

using engine::Vector2;
using engine::Vector3;

void ScreenFader::OnCreated() { initialize(); }

void ScreenFader::OnEnabled() {
    // Id 0 stands for no subscription, so enabling twice cannot register the callback twice.
    if (_sceneLoadedSubscription == 0) {
        _sceneLoadedSubscription = engine::SceneManager::OnSceneLoaded().Subscribe(
                [this](engine::Scene*, engine::LoadSceneMode) { OnSceneLoaded(); });
    }
}

void ScreenFader::OnDisabled() {
    // The callback captures this, so it must not stay registered while the component is disabled
    // or gone.
    engine::SceneManager::OnSceneLoaded().Unsubscribe(_sceneLoadedSubscription);
    _sceneLoadedSubscription = 0;
}

void ScreenFader::initialize() {
    if (fadeObject) return;
    // Passing true includes inactive objects, which matters because a fully clear quad is
    // deactivated and would otherwise be missed.
    for (engine::Canvas* canvas : GetGameObject()->GetComponentsInChildren<engine::Canvas>(true)) {
        if (canvas->GetGameObject()->Name() == faderName) {
            // Another fader already darkens this view. Only this component goes: the object it sits on (usually the
            // head camera) must stay.
            engine::Log::Warning("A second screen fader on " + GetGameObject()->Name() + " removes itself.");
            engine::Object::Destroy(this);
            return;
        }
    }
    engine::Camera* camera = engine::Camera::Main();
    engine::Transform* parent = camera ? camera->GetTransform() : GetTransform();
    if (!camera) engine::Log::Warning("The screen fader found no main camera and puts its quad on its own object.");

    engine::GameObject* quad = engine::GameObject::Create(faderName);
    fadeObjectRect = engine::EnsureRectTransform(*quad);
    quad->GetTransform()->SetParent(parent, false);
    fadeObject = quad;
    fadeCanvas = quad->AddComponent<engine::Canvas>();
    fadeCanvas->SetRenderMode(engine::RenderMode::WorldSpace);
    fadeCanvas->SetSortingOrder(100);
    canvasGroup = quad->AddComponent<engine::CanvasGroup>();
    canvasGroup->SetInteractable(false);
    fadeImage = quad->AddComponent<engine::Image>();
    fadeImage->SetColor(FadeColor);
    fadeImage->SetRaycastTarget(false);
    fadeObjectRect->SetAnchorMin(Vector2(1.0f, 0.0f));
    fadeObjectRect->SetAnchorMax(Vector2(0.0f, 1.0f));
    fadeObjectRect->SetPivot(Vector2(0.5f, 0.5f));
    fadeObjectRect->SetSizeDelta(Vector2(0.2f, 0.2f));
    quad->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.03f));
    quad->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    quad->GetTransform()->SetLocalScale(Vector3(2.0f, 2.0f, 0.0f));
}

float ScreenFader::CurrentAlpha() const { return canvasGroup ? canvasGroup->Alpha() : 0.0f; }

void ScreenFader::DoFadeIn() {
    StopCoroutine(fadeRoutine);
    if (fadeObject) StartFade(1.0f);
}

void ScreenFader::DoFadeOut() {
    StopCoroutine(fadeRoutine);
    if (fadeObject) StartFade(0.0f);
}

void ScreenFader::SetFadeLevel(float fadeLevel) {
    StopCoroutine(fadeRoutine);
    if (fadeObject) StartFade(fadeLevel);
}

void ScreenFader::updateImageAlpha(float alphaValue) {
    if (!canvasGroup) return;
    engine::GameObject* quad = canvasGroup->GetGameObject();
    // The quad may have been hidden by an earlier zero, so it is activated again before the new
    // value is set.
    if (!quad->ActiveSelf()) quad->SetActive(true);
    canvasGroup->SetAlpha(alphaValue);
    if (alphaValue == 0.0f) quad->SetActive(false);
}

void ScreenFader::StartFade(float to) { fadeRoutine = StartCoroutine(Fade(CurrentAlpha(), to)); }

engine::Routine ScreenFader::Fade(float from, float to) {
    float alpha = from;
    updateImageAlpha(alpha);
    while (alpha != to) {
        const float dt = engine::Time::DeltaTime();
        // min and max stop the step exactly on the target, so the loop's exact float comparison
        // can end and a fade to 0 hides the quad. At speed 6 and dt 0.02 a step is 0.12: from 0.9
        // towards 1 the sum 1.02 becomes 1. The speed in use must be positive, or the target is
        // not reached.
        alpha = to > from ? std::min(to, alpha + dt * FadeInSpeed) : std::max(to, alpha - dt * FadeOutSpeed);
        updateImageAlpha(alpha);
        co_await engine::Wait::EndOfFrame();
    }
    // This last wait keeps the routine running for a frame even when from equals to.
    co_await engine::Wait::EndOfFrame();
    updateImageAlpha(to);
}

void ScreenFader::OnSceneLoaded() {
    if (!FadeOnSceneLoaded || !fadeObject) return;
    updateImageAlpha(FadeColor.a);
    // A further load during the delay starts the wait again from the beginning.
    StopCoroutine(_sceneFadeRoutine);
    _sceneFadeRoutine = StartCoroutine(ClearAfterSceneLoad());
}

engine::Routine ScreenFader::ClearAfterSceneLoad() {
    co_await engine::Wait::Seconds(SceneFadeInDelay);
    DoFadeOut();
}

}  // namespace Voq
