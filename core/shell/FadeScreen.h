#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace Game {

/// The full-screen overlay that covers the view (opacity 1) and uncovers it (opacity 0) around scene loads.
/// Its canvas group is the first one on its object or below it.
class FadeScreen final : public engine::MonoBehaviour {
public:
    float fadeInTime = 0.75f;  ///< seconds to cover the view
    float fadeOutTime = 0.5f;  ///< seconds to uncover it

    /// The cached instance, else the first FadeScreen in the loaded scenes; may be null.
    static FadeScreen* Instance();
    /// Seconds to uncover.
    float FadeOutTime() const { return fadeOutTime; }
    /// FadeIn(fadeInTime, 0).
    void FadeIn() { FadeIn(fadeInTime, 0.0f); }
    /// Opacity 0, overlay shown, to 1 over time (out-cubic) after delay.
    void FadeIn(float time, float delay);
    /// Opacity 1 at once, overlay shown.
    void FadeInInstant();
    /// FadeOut(fadeOutTime, 0, true).
    float FadeOut() { return FadeOut(fadeOutTime, 0.0f, true); }
    /// From the current opacity to 0 over time (in-cubic) after delay; hides the overlay at the end; returns time.
    float FadeOut(float time, float delay, bool stopPrevFadeAction);
    /// Covers over inTime, then uncovers over outTime.
    void FadeInOut(float inTime, float outTime);
    /// Shows or hides the overlay's object.
    void SetActive(bool isActive);
    /// Opacity of the overlay.
    float Alpha() const;

    void OnCreated() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(FadeScreen, fadeInTime, fadeOutTime)

private:
    void SetAlpha(float alpha);
    engine::Ref<engine::CanvasGroup> _fadeGroup;
    engine::Tween _fadeAction;
    engine::Sequence _fadeInOutAction;
    inline static engine::Ref<FadeScreen> _instance;
};

}  // namespace Game
