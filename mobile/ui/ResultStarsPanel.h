#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Pose.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Game {
class LocalizeText;
}

namespace Game::Mobile {

/// One star of the result: the earned or the empty look.
class ResultStar final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> activeStarHolder;
    engine::Ref<engine::GameObject> inactiveStarHolder;
    std::vector<engine::Ref<engine::AudioSource>> sounds;

    bool IsActive() const { return _isActive; }
    engine::Pose WorldPose() const;
    /// Earned or not; the star's object is activated and its sounds are moved to the world origin.
    void Show(bool isActive);
    void SetActive(bool active);

    ENGINE_FIELDS(ResultStar, activeStarHolder, inactiveStarHolder, sounds)

private:
    bool _isActive = false;
};

/// The result's title: once activated it stays invisible until its translation arrived and showTextDelay passed,
/// then it grows in from its characters' collapsed size.
class ResultText final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<LocalizeText> localizeText;
    float showTextDelay = 1.0f;
    float growTime = 0.35f;  ///< seconds of the grow-in once visible
    /// The title's localisation key for 0, 1, 2 and 3 stars, in that order (the last serves for more); empty: the
    /// authored key whatever the stars.
    std::vector<std::string> titleKeys;

    /// Activating starts the show routine on the session manager's object (not tied to the text's own activity).
    void SetActive(bool active);
    /// Collapses the text to nothing.
    void ForceHideText();
    /// Grows the text back in.
    void PlayTextEffect();
    void PrepareAndPlayTextEffect();
    bool ShouldBeVisible() const { return _shouldBeVisible; }
    /// Picks the title that matches the stars earned.
    void SetStars(int stars);

    void OnLateFrame() override;
    void OnDestroyed() override { _effect.Kill(); }

    ENGINE_FIELDS(ResultText, text, localizeText, showTextDelay, growTime, titleKeys)

private:
    engine::Routine ShowRoutine();
    bool _shouldBeVisible = false;
    int _showGeneration = 0;
    engine::Tween _effect;
};

/// The result's stars and title.
class ResultStarsPanel final : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<ResultStar>> stars;  ///< in display order
    engine::Ref<ResultText> resultText;

    /// Star i is earned iff i < starsAmount; the title follows the stars.
    void Show(int starsAmount, int betterLookStars);
    void SetTitleActive(bool active);
    /// Every earned star becomes a flying star of the stars transition.
    void PrepareActiveStarsToTransition();

    ENGINE_FIELDS(ResultStarsPanel, stars, resultText)
};

}  // namespace Game::Mobile
