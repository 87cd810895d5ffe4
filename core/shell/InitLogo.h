#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"

namespace Game {

/// The start logo, faded in and out through the canvas group on its object.
class InitLogo final : public engine::MonoBehaviour {
public:
    float fadeInDelay = 0.5f;  ///< seconds before the fade-in starts

    /// Opacity 0, then to 1 over 0.75 s (out-cubic) after fadeInDelay.
    void FadeIn();
    /// From the current opacity to 0 over 0.5 s (in-cubic); Completed turns true at the end.
    void FadeOut();
    /// True once the fade-out has finished.
    bool Completed() const { return _completed; }
    /// The faded opacity (of the canvas group when there is one).
    float Alpha() const;

    void OnCreated() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(InitLogo, fadeInDelay)

private:
    void SetAlpha(float alpha);
    bool _completed = false;
    float _alpha = 1.0f;  // used when content gave no canvas group
    engine::Tween _fade;
};

}  // namespace Game
