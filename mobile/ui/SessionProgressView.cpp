/*
 * Drives the bar from game state changes and, during a session, from hair evaluation and tattoo
 * events. Entering a session empties the bar and starts a coroutine that subscribes once the hair
 * is idle. Each event then goes through UpdateResult, which moves the fill and works out the ready
 * state again. Results drop the listeners, so later events no longer move the bar. Callbacks hold
 * a Ref and check it, because they can run after the view is gone.
 */
#include "mobile/ui/SessionProgressView.h"

#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/SculptableHair.h"
#include "core/scoring/TattooScoreCalculator.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Image.h"
#include "mobile/ui/SessionProgressViewAnimator.h"

namespace Game::Mobile {

namespace {
bool HairIdle(const SculptableHair* hair) {
    // A missing or unloaded hair counts as busy, so the wait goes on, while a missing evaluator
    // counts as idle.
    if (!hair || !hair->IsLoaded()) return false;
    const ResultEvaluator* height = hair->HeightEvaluator();
    const ResultEvaluator* colour = hair->ColorEvaluator();
    return !(height && height->EvalInProcess()) && !(colour && colour->EvalInProcess());
}
}  // namespace

void SessionProgressView::OnStarted() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<SessionProgressView> self(this);
    manager->RunWhenReady([self] {
        SessionProgressView* view = self.Get();
        GameManager* gm = GameManager::Instance();
        if (!view || !gm) return;
        view->_gameState = gm->OnGameStateChanged().SubscribeScoped([self](GameManager::State s) {
            if (SessionProgressView* v = self.Get()) v->HandleGameState(s);
        });
        // Handles the state already in force, so a view started in the middle of a session still
        // begins to listen.
        view->HandleGameState(gm->CurrentState());
    });
}

void SessionProgressView::OnDestroyed() {
    _changeFillAction.Kill();
    StopListening();
    _gameState.Reset();
}

void SessionProgressView::StopListening() {
    _hairEvaluation.Reset();
    _tattooUpdate.Reset();
    // The coroutine runs on the game manager and has to be stopped there. Without a manager only
    // the handle is cleared.
    if (_listenRoutine.IsRunning())
        if (GameManager* manager = GameManager::Instance()) manager->StopCoroutine(_listenRoutine);
    _listenRoutine = {};
}

void SessionProgressView::HandleGameState(GameManager::State state) {
    switch (state) {
        case GameManager::State::NewCustomer:
            // Forced, so the not-ready event is raised for a new customer even when the state was
            // already not ready.
            SetReadyForFinish(false, true);
            break;
        case GameManager::State::Session: {
            UpdateResult(0.0f, true);
            StopListening();  // a session listens once, however many came before
            if (GameManager* manager = GameManager::Instance())
                _listenRoutine = manager->StartCoroutine(ListenWhenHairIdle(engine::Ref<SessionProgressView>(this)));
            break;
        }
        case GameManager::State::Results:
            StopListening();
            break;
        default:
            break;
    }
}

engine::Routine SessionProgressView::ListenWhenHairIdle(engine::Ref<SessionProgressView> self) {
    co_await engine::Wait::Until([&self] {
        GameManager* manager = GameManager::Instance();
        // The wait also ends when the view is gone, otherwise the coroutine would keep polling for
        // nobody.
        return !self || (manager && HairIdle(manager->CurrentActiveSculptableHair()));
    });
    SessionProgressView* view = self.Get();
    GameManager* manager = GameManager::Instance();
    if (!view || !manager) co_return;
    // HairIdle refuses a null hair, which is why the hair is used below without a check of its
    // own.
    SculptableHair* hair = manager->CurrentActiveSculptableHair();
    view->_hairEvaluation = hair->OnEvaluationFinished.SubscribeScoped([self] {
        if (SessionProgressView* v = self.Get()) v->UpdateResult();
    });
    if (TattooScoreCalculator* tattoo = manager->GetGameScoreCalculator().GetTattooScoreCalculator())
        view->_tattooUpdate = tattoo->onTatttoUpdated.SubscribeScoped([self] {
            if (SessionProgressView* v = self.Get()) v->UpdateResult();
        });
    // Shows results that came in before the subscriptions existed, without waiting for the next
    // event.
    view->UpdateResult();
}

void SessionProgressView::UpdateResult() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->CurrentState() != GameManager::State::Session) return;
    SculptableHair* hair = manager->CurrentActiveSculptableHair();
    UpdateResult(hair ? hair->MatchTargetPercentage() : 0.0f, false);
}

float SessionProgressView::Fill() const {
    const engine::Image* image = fillImage.Get();
    return image ? image->FillAmount() : _fill;
}

void SessionProgressView::SetFill(float fill) {
    _fill = fill;
    if (engine::Image* image = fillImage.Get()) image->SetFillAmount(fill);
    // Reads the fill back instead of using the argument, so the faces agree with what Fill()
    // reports. Exactly 0.5 is already happy, 0.49 is neutral.
    const bool happy = Fill() >= HappyFill;
    if (engine::GameObject* face = happyFace.Get()) face->SetActive(happy);
    if (engine::GameObject* face = neutralFace.Get()) face->SetActive(!happy);
}

void SessionProgressView::UpdateResult(float matchTargetPercentage, bool instant) {
    // The old tween stops before the fill is read, so a new change starts where the bar stands. If
    // it is at 0.3 on its way to 0.6 and the new match is 0.4, it runs from 0.3 to 0.4 and counts
    // as a rise.
    _changeFillAction.Kill();
    const float from = Fill();
    if (instant) {
        SetFill(matchTargetPercentage);
    } else {
        engine::Ref<SessionProgressView> self(this);
        _changeFillAction = engine::Tween::Value(from, matchTargetPercentage, FillTime,
                                                 [self](float v) {
                                                     if (SessionProgressView* view = self.Get()) view->SetFill(v);
                                                 })
                                    .SetEase(engine::Ease::InOutQuad)
                                    .SetLink(this);
        // _readyForFinish still holds the value from before this update, so the change that
        // reaches three stars plays the rise first and the completed trigger after it. An equal
        // match plays neither direction.
        if (!_readyForFinish)
            if (LevelInfo::SessionProgressViewAnimator* a = animator.Get()) {
                if (matchTargetPercentage > from)
                    a->OnProgressUp();
                else if (matchTargetPercentage < from)
                    a->OnProgressDown();
            }
    }
    GameManager* manager = GameManager::Instance();
    // Readiness comes from the score and not from the fill, so it can change while the bar is
    // still moving.
    SetReadyForFinish(manager && manager->CalculateCurrentScore() > 2, false);
}

void SessionProgressView::SetReadyForFinish(bool isReady, bool force) {
    if (!force && isReady == _readyForFinish) return;
    // Stored before the events are raised, so a listener that asks ReadyForFinish() gets the new
    // value.
    _readyForFinish = isReady;
    if (engine::GameObject* shine = readyForFinishShine.Get()) shine->SetActive(isReady);
    LevelInfo::SessionProgressViewAnimator* a = animator.Get();
    if (isReady) {
        if (a) a->OnReadyToFinish();
        _onReadyForFinish.Invoke();
    } else {
        if (a) a->OnNotReadyToFinish();
        _onNotReadyForFinish.Invoke();
    }
}

}  // namespace Game::Mobile
