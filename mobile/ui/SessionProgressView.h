#pragma once

#include "core/session/GameManager.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Game::Mobile {

namespace LevelInfo {
class SessionProgressViewAnimator;
}

/// The HUD's match bar during a session: filled to the hair's match with the target, a happy face from half way,
/// and a shine while the work would earn three stars. Tells the finish button, the exit-edit-mode button and the
/// job-done tutorials when the job is done (ReadyForFinish with its two events).
class SessionProgressView : public engine::MonoBehaviour {
public:
    /// Seconds a fill change takes.
    static constexpr float FillTime = 1.0f;
    /// Fill from which the happy face shows.
    static constexpr float HappyFill = 0.5f;

    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::GameObject> readyForFinishShine;
    engine::Ref<LevelInfo::SessionProgressViewAnimator> animator;
    engine::Ref<engine::GameObject> neutralFace;
    engine::Ref<engine::GameObject> happyFace;

    /// Shows a match of p (0..1): at once when instant, else as a 1 s fill tween (with the up or down animation
    /// unless already ready to finish); then ready exactly when the current work scores three stars.
    void UpdateResult(float matchTargetPercentage, bool instant);
    /// The listener form: in a session, the current hair's match, animated.
    void UpdateResult();
    /// Stores a change of the ready state (or any value when forced), shows the shine and raises the event.
    void SetReadyForFinish(bool isReady, bool force);
    void ResetState() { SetReadyForFinish(false, true); }
    bool ReadyForFinish() const { return _readyForFinish; }
    engine::Event<>& OnReadyForFinish() { return _onReadyForFinish; }
    engine::Event<>& OnNotReadyForFinish() { return _onNotReadyForFinish; }
    /// The bar's fill (0..1), as shown.
    float Fill() const;

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(SessionProgressView, fillImage, readyForFinishShine, animator, neutralFace, happyFace)

private:
    void HandleGameState(GameManager::State state);
    void SetFill(float fill);
    void StopListening();
    static engine::Routine ListenWhenHairIdle(engine::Ref<SessionProgressView> self);

    engine::Tween _changeFillAction;
    bool _readyForFinish = false;
    float _fill = 0.0f;  // kept when there is no fill image
    engine::Event<> _onReadyForFinish, _onNotReadyForFinish;
    engine::ScopedSubscription _gameState, _hairEvaluation, _tattooUpdate;
    engine::Coroutine _listenRoutine;  // hosted by the game manager
};

}  // namespace Game::Mobile
