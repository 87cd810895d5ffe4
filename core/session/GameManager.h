#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/scoring/GameScoreCalculator.h"
#include "core/session/BackgroundSphere.h"
#include "core/session/RotatableChair.h"
#include "core/session/GameScenarioController.h"
#include "core/session/GameToolsController.h"
#include "core/utils/Cacheable.h"
#include "core/utils/Singleton.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class GameObject;
class MonoBehaviour;
}  // namespace engine

namespace Game {

class BackgroundSphere;
class Chapter;
class CharacterResult;
class Character;
class GameCharactersController;
class GameToolsUnlockController;
class IPropsManager;
class RotatableChair;
class Scenario;
class SculptableHair;
class SittingCharacter;
class StandingCharacter;

/// The session core of the main scene: walks one customer at a time from the lobby through the new customer, the
/// working session and the results to the next customer. Everyone else learns the phase from OnGameStateChanged.
/// Owns the score, tools, scenario and customers controllers for the life of the main scene.
class GameManager final : public Quendal::Utils::Singleton<GameManager> {
public:
    /// Session phase.
    enum class State : int { None = 0, NewCustomer = 1, Session = 2, Results = 3, Lobby = 4 };

    engine::Ref<engine::GameObject> spawnFX;  ///< effect created where a new standing customer appears

    GameManager();
    ~GameManager() override;

    /// State := Lobby; the chair is shown.
    void GoToLobby();
    /// State := NewCustomer: a session start still waiting for its delay is stopped, chair hidden, scene items
    /// hidden, the new customer set up, the sphere closes.
    void SetupNewGameSession();
    /// Both customers of the scenario are created and the brief is prepared; in creative mode the session starts.
    void SetupNewGameSessionCharacter();
    /// State := Session; after delayBeforeShowCharacter seconds the sitting customer takes over and the tools and
    /// the chair come back (three routines sharing the delay).
    void StartGameSession(float delayBeforeShowCharacter);
    /// Outside creative mode, tells the hair that the session is about to end.
    void PrepareToSessionEnd();
    /// State := Results: the look moves to the standing customer, the stars are announced, added to the chapter's
    /// total and saved with the completion. Outside a session, and a second time for the same session, it changes
    /// nothing (logged).
    void EndGameSession();
    /// The next scenario, the finished customers destroyed, then SetupNewGameSession.
    void SetupNextGameSession();

    /// Current phase.
    State CurrentState() const { return _state; }
    /// Stores a different phase and raises OnGameStateChanged; the same phase does nothing.
    void SetCurrentState(State state);
    /// A manager exists, is ready and waits for the session start (NewCustomer).
    static bool CanStartGame();
    /// The creative chapter's scene (a CreativeModeManager exists).
    static bool IsCreativeMode();
    /// Set once the lobby was entered at start.
    bool IsReady() const { return _isReady; }
    /// Runs action now when ready, else on the first frame that finds the manager ready.
    void RunWhenReady(std::function<void()> action);
    /// Seconds to wait after a session: 5 in creative mode, else 4.8 for 3 stars, 4.5 for 1 or 2, 3.7 for 0.
    float EvalEndSessionWaitingTime(int score) const;
    /// Stops the scheduled next-session routine, if any.
    void CancelScheduledSetupNextGameSession();

    GameToolsController& GetGameToolsController() { return _tools; }
    GameScoreCalculator& GetGameScoreCalculator() { return _score; }
    GameScenarioController& GetGameScenarioController() { return _scenario; }
    /// Null before initialisation.
    GameCharactersController* GetGameCharactersController() { return _characters.get(); }
    std::shared_ptr<Chapter> CurrentChapter() const;
    std::shared_ptr<Scenario> CurrentScenario() const;
    std::shared_ptr<Character> CurrentCharacter() const;
    std::shared_ptr<CharacterResult> CurrentExpectedResult() const;
    SittingCharacter* GetSittingCharacter() const;
    StandingCharacter* GetStandingCharacter() const;
    SculptableHair* CurrentActiveSculptableHair() const;
    RotatableChair* Chair() const { return _chair.Get(); }
    /// The scene's props manager (the customer work's), or null.
    IPropsManager* PropsManager() const;
    BackgroundSphere* GetBackgroundSphere() { return _backgroundSphere.Value(); }
    /// A new cached look-up of the GameToolsUnlockController among the manager's children (inactive ones included)
    /// at every call; use its value at once.
    Cacheable<GameToolsUnlockController> UnlockController() const;
    /// The stars of the current session (0 to 3), from the score calculator.
    int CalculateCurrentScore();

    /// Raised on every change of the phase, before anything else the transition does.
    engine::Event<State>& OnGameStateChanged() { return _onGameStateChanged; }
    /// Raised once per finished session with its stars, before they are added to the saved total.
    engine::Event<int>& OnSessionScoreReady() { return _onSessionScoreReady; }

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(GameManager, spawnFX)

private:
    engine::Routine StartRoutine();
    engine::Routine RunWhenReadyRoutine(std::function<void()> action);
    void Initialize();
    void StopSessionRoutines();
    void HideChair();

    engine::Ref<RotatableChair> _chair;
    GameScoreCalculator _score;
    GameToolsController _tools;
    GameScenarioController _scenario;
    std::unique_ptr<GameCharactersController> _characters;
    Cacheable<BackgroundSphere> _backgroundSphere;
    State _state = State::None;
    bool _isReady = false;
    bool _sessionScored = false;        // EndGameSession ran for the current session
    bool _repeatedStartLogged = false;  // a repeated StartGameSession of the current session was logged
    engine::Event<State> _onGameStateChanged;
    engine::Event<int> _onSessionScoreReady;
    engine::Coroutine _nextSessionRoutine;
    // The delayed routines of the session starts (customers, tools, chair) with their hosts, stopped when the
    // session ends.
    std::vector<std::pair<engine::Ref<engine::MonoBehaviour>, engine::Coroutine>> _sessionRoutines;
};

}  // namespace Game
