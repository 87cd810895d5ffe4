#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace Voq {

/// An opaque quad just in front of the head camera, faded in and out so the player never sees a jump, a scene
/// change or the inside of a wall. It starts opaque after every scene load and clears after a short delay.
/// At most one fade runs; each request stops the running one. The quad is hidden whenever it is fully clear.
class ScreenFader : public engine::MonoBehaviour {
public:
    bool FadeOnSceneLoaded = true;
    /// Colour of the quad; its alpha is the opacity set after a scene load.
    engine::Color FadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    float FadeInSpeed = 6.0f;   ///< opacity per second towards opaque
    float FadeOutSpeed = 6.0f;  ///< opacity per second towards clear
    float SceneFadeInDelay = 1.0f;
    std::string faderName = "ScreenFader";

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// Builds the quad under the main camera, once. A second fader where the quad already is removes itself.
    virtual void initialize();
    /// Fades from the current opacity to opaque.
    virtual void DoFadeIn();
    /// Fades from the current opacity to clear.
    virtual void DoFadeOut();
    /// Fades from the current opacity to fadeLevel.
    virtual void SetFadeLevel(float fadeLevel);
    /// Sets the opacity at once, showing the quad for any non-zero value and hiding it at exactly 0.
    virtual void updateImageAlpha(float alphaValue);

    /// The quad's opacity now (0 without a quad).
    float CurrentAlpha() const;
    /// The quad, or null before it is built.
    engine::GameObject* FadeObject() const { return fadeObject.Get(); }
    /// True while a fade runs.
    bool IsFading() const { return fadeRoutine.IsRunning(); }

    ENGINE_FIELDS(ScreenFader, FadeOnSceneLoaded, FadeColor, FadeInSpeed, FadeOutSpeed, SceneFadeInDelay, faderName)

protected:
    engine::Ref<engine::GameObject> fadeObject;
    engine::Ref<engine::RectTransform> fadeObjectRect;
    engine::Ref<engine::Canvas> fadeCanvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> fadeImage;
    engine::Coroutine fadeRoutine;

private:
    void StartFade(float to);
    engine::Routine Fade(float from, float to);
    engine::Routine ClearAfterSceneLoad();
    void OnSceneLoaded();

    engine::Coroutine _sceneFadeRoutine;
    engine::SubscriptionId _sceneLoadedSubscription = 0;
};

}  // namespace Voq
