/*
 * Moves the main scene through its session phases and leaves the work on customers, tools,
 * scenario and score to their controllers. Startup is a coroutine that looks up the scene objects,
 * waits for GlobalManager, enters the lobby and then marks the manager ready. A transition stores
 * its phase first, so listeners run before the rest of its steps. StartGameSession keeps its
 * delayed routines in _sessionRoutines, and ending, replacing or destroying the session stops
 * them. The phase and _sessionScored together keep a session from being scored twice.
 */
#include "core/session/GameManager.h"

#include "core/content/Chapter.h"
#include "core/content/Character.h"
#include "core/content/Scenario.h"
#include "core/customers/SittingCharacter.h"
#include "core/customers/StandingCharacter.h"
#include "core/customers/TargetPictureGenerator.h"
#include "core/scoring/SculptableHair.h"
#include "core/scoring/TattooScoreCalculator.h"
#include "core/session/BackgroundSphere.h"
#include "core/session/CreativeModeManager.h"
#include "core/session/GameCharactersController.h"
#include "core/session/GameToolsUnlockController.h"
#include "core/session/IPropsManager.h"
#include "core/session/RotatableChair.h"
#include "core/session/SittingCharLocation.h"
#include "core/session/StandingCharLocation.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/routine/Wait.h"

namespace Game {

// The search is passed on as a function, because at construction the scene may not hold the sphere
// yet.
GameManager::GameManager()
    : _backgroundSphere([] { return engine::Object::FindObjectOfType<BackgroundSphere>(true); }) {}

// Defined here because unique_ptr needs the complete GameCharactersController to delete it, and
// the header only declares that class.
GameManager::~GameManager() = default;

void GameManager::OnCreated() { Singleton::OnCreated(); }

void GameManager::OnStarted() { StartCoroutine(StartRoutine()); }

void GameManager::OnDestroyed() {
    // The tools' start routine is among those stopped, so it cannot resume on tools that have been
    // shut down.
    StopSessionRoutines();
    _tools.OnDestroyed();
    Singleton::OnDestroyed();
}

engine::Routine GameManager::StartRoutine() {
    Initialize();
    co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    // The lobby comes before the flag, so an action held back by RunWhenReady finds the phase
    // already set. Listeners of this first change still see IsReady() return false.
    GoToLobby();
    _isReady = true;
}

void GameManager::Initialize() {
    _chair = engine::Object::FindObjectOfType<RotatableChair>(true);
    _score.Initialize(GetGameObject()->GetComponentInChildren<TattooScoreCalculator>(true));
    auto* sitting = engine::Object::FindObjectOfType<SittingCharLocation>(true);
    auto* standing = engine::Object::FindObjectOfType<StandingCharLocation>(true);
    // A missing location is reported but does not stop the set-up: the controller is still
    // created, with a null transform in that place.
    if (!sitting || !standing)
        engine::Log::Error("The main scene needs one SittingCharLocation and one StandingCharLocation", this);
    _characters = std::make_unique<GameCharactersController>(*this, sitting ? sitting->GetTransform() : nullptr,
                                                             standing ? standing->GetTransform() : nullptr);
    if (auto* generator = engine::Object::FindObjectOfType<TargetPictureGenerator>(true)) {
        // The function stays with the controller and may outlive the generator. The Ref turns
        // false once the generator is destroyed, and the customer then gets an empty picture list
        // instead of a dangling call.
        engine::Ref<TargetPictureGenerator> photographer(generator);
        _characters->SetPhotographer([photographer](engine::GameObject& customer) {
            return photographer ? photographer->GenerateHairstyleResultTextures(customer)
                                : std::vector<std::shared_ptr<engine::Texture>>{};
        });
    }
    // Runs after the score and customers controllers are set up, since the tools receive the whole
    // manager and can ask it for either.
    _tools.Initialize(*this);
    if (IPropsManager* props = PropsManager()) props->ForceInitScenePropSlots();
}

Cacheable<GameToolsUnlockController> GameManager::UnlockController() const {
    // Captures a Ref to the object instead of this, so a look-up kept longer than the manager
    // gives null.
    engine::Ref<engine::GameObject> self(GetGameObject());
    return Cacheable<GameToolsUnlockController>([self]() -> GameToolsUnlockController* {
        return self ? self->GetComponentInChildren<GameToolsUnlockController>(true) : nullptr;
    });
}

IPropsManager* GameManager::PropsManager() const {
    // Returns on the first pass, so the first manager found wins. An empty list skips the loop and
    // gives null.
    for (IPropsManager* props : engine::Object::FindObjectsOfType<IPropsManager>(true)) return props;
    return nullptr;
}

void GameManager::SetCurrentState(State state) {
    if (state == _state) return;
    // Stored before the event, so a listener that reads CurrentState() gets the new phase.
    _state = state;
    _onGameStateChanged.Invoke(state);
}

void GameManager::GoToLobby() {
    SetCurrentState(State::Lobby);
    if (_chair) _chair->SetVisible(true);
}

// Clears the rotation too, so a chair turned during one session does not start the next one
// turned.
void GameManager::HideChair() {
    if (!_chair) return;
    _chair->SetVisible(false);
    _chair->ResetRotation();
}

void GameManager::SetupNewGameSession() {
    SetCurrentState(State::NewCustomer);
    _sessionScored = false;
    // A new customer called within a start delay: the earlier start must not swap the new customer in.
    StopSessionRoutines();
    HideChair();
    _score.Reset();
    _tools.SetSceneElementsVisible(false);
    if (IsCreativeMode())
        CreativeModeManager::Instance()->SetupNewGameSession();
    else
        SetupNewGameSessionCharacter();
    if (auto* sphere = GetBackgroundSphere()) {
        sphere->Show();
        sphere->PlayNewCustomerSFX();
    }
}

// Without a chapter, scenario or controller it logs and returns; the phase set by the caller stays
// NewCustomer.
void GameManager::SetupNewGameSessionCharacter() {
    auto chapter = CurrentChapter();
    auto scenario = CurrentScenario();
    if (!chapter || !scenario || !_characters) {
        engine::Log::Error("SetupNewGameSession needs a current chapter and scenario", this);
        return;
    }
    _characters->SetupNewGame(*chapter, *scenario);
    if (IsCreativeMode()) {
        // The colliders are prepared before the start, which in creative mode follows at once with
        // no delay and no play button.
        if (auto* customer = GetSittingCharacter()) customer->InitializeBodySurfaceColliders();
        StartGameSession(0.0f);
    }
}

void GameManager::StartGameSession(float delayBeforeShowCharacter) {
    if (_state == State::Session) {
        // A double tap on the play button: the running session keeps its customer, tools and evaluators.
        if (!_repeatedStartLogged)
            engine::Log::Warning("StartGameSession: a session is already running; the repeated start is ignored", this);
        _repeatedStartLogged = true;
        return;
    }
    // Cleared by an accepted start, so the next session can log its own first repeat.
    _repeatedStartLogged = false;
    SetCurrentState(State::Session);
    // A start is refused only while a session runs, so it may also come straight from Results
    // without a new set-up. The flag must be cleared here too, or that session could not be
    // scored.
    _sessionScored = false;
    if (auto* sphere = GetBackgroundSphere()) sphere->OnStartGameSession();
    if (_characters)
        _sessionRoutines.push_back(
                {this, _characters->OnStartGameSession(CurrentScenario(), delayBeforeShowCharacter)});
    _sessionRoutines.push_back({this, _tools.OnStartGameSession(*this, delayBeforeShowCharacter)});
    // The chair hosts its own routine, while the manager hosts the other two. The host is stored
    // because a routine has to be stopped on the behaviour that runs it.
    if (_chair) _sessionRoutines.push_back({_chair.Get(), _chair->OnStartGameSession(delayBeforeShowCharacter)});
}

void GameManager::StopSessionRoutines() {
    for (auto& [host, routine] : _sessionRoutines)
        if (host) host->StopCoroutine(routine);
    _sessionRoutines.clear();
}

void GameManager::PrepareToSessionEnd() {
    if (IsCreativeMode()) return;
    if (auto* hair = CurrentActiveSculptableHair()) hair->PrepareToSessionEnd();
}

void GameManager::EndGameSession() {
    // Tested before the phase: after scoring the phase is Results, so the check below would also
    // refuse the call, but with a less exact message.
    if (_sessionScored) {
        // A second confirmation (a double tap, the bell rung twice) must not count the session twice.
        engine::Log::Warning("EndGameSession: this session has already ended; its stars and completion stay", this);
        return;
    }
    if (_state != State::Session) {
        // Only a running session can end: a late advertisement callback in the lobby or on the next customer's card
        // must neither score nor show the results.
        engine::Log::Warning("EndGameSession: no session is running; nothing ends", this);
        return;
    }
    // From here a listener that calls EndGameSession again is turned away by the phase check, as
    // _sessionScored is set only near the end.
    SetCurrentState(State::Results);
    if (IPropsManager* props = PropsManager()) props->ForceReleaseProps();
    // Ended within the start delay: the customer, tools and chair must not come back afterwards.
    StopSessionRoutines();
    _tools.OnEndGameSession();
    // Taken before OnEndGameSession moves the look to the standing customer, because the score is
    // worked out from the sitting customer and the active hair.
    const int score = CalculateCurrentScore();
    // Without a scenario the score is 0 and this step is skipped, but the event, AddScore and the
    // save below still run.
    if (auto scenario = CurrentScenario(); scenario && _characters) _characters->OnEndGameSession(*scenario, score);
    _onSessionScoreReady.Invoke(score);
    _score.AddScore(score);
    _scenario.SaveCompletion();
    _sessionScored = true;
    if (auto* sphere = GetBackgroundSphere()) {
        sphere->Show();
        sphere->PlayScoreSFX(score, 0);
    }
    if (auto* standing = GetStandingCharacter()) standing->ShowStandUp(score, 0);
    HideChair();
}

void GameManager::SetupNextGameSession() {
    // Switches first, because SetupNewGameSession reads CurrentScenario() to create the next pair
    // of customers.
    _scenario.SwitchToNextScenario();
    if (_characters) _characters->Cleanup();
    SetupNewGameSession();
}

bool GameManager::CanStartGame() {
    auto* manager = Instance();
    return manager && manager->_isReady && manager->_state == State::NewCustomer;
}

bool GameManager::IsCreativeMode() { return CreativeModeManager::IsInitialized(); }

void GameManager::RunWhenReady(std::function<void()> action) {
    if (_isReady) {
        action();
        return;
    }
    StartCoroutine(RunWhenReadyRoutine(std::move(action)));
}

// The action is taken by value so that the coroutine owns it across the wait; a reference could
// dangle by the time it resumes.
engine::Routine GameManager::RunWhenReadyRoutine(std::function<void()> action) {
    co_await engine::Wait::Until([this] { return _isReady; });
    action();
}

float GameManager::EvalEndSessionWaitingTime(int score) const {
    if (IsCreativeMode()) return 5.0f;
    // Thresholds are tested from the top, so a score above 3 waits as long as 3, and one below 0
    // as long as 0.
    if (score >= 3) return 4.5f + 0.3f;
    if (score >= 1) return 4.5f;
    return 3.7f;
}

void GameManager::CancelScheduledSetupNextGameSession() {
    StopCoroutine(_nextSessionRoutine);
    _nextSessionRoutine = {};
}

std::shared_ptr<Chapter> GameManager::CurrentChapter() const { return _scenario.CurrentChapter(); }

std::shared_ptr<Scenario> GameManager::CurrentScenario() const { return _scenario.CurrentScenario(); }

std::shared_ptr<Character> GameManager::CurrentCharacter() const {
    auto scenario = CurrentScenario();
    return scenario ? scenario->ScenarioCharacter() : nullptr;
}

std::shared_ptr<CharacterResult> GameManager::CurrentExpectedResult() const {
    auto scenario = CurrentScenario();
    return scenario ? scenario->ExpectedResult() : nullptr;
}

SittingCharacter* GameManager::GetSittingCharacter() const {
    return _characters ? _characters->GetSittingCharacter() : nullptr;
}

StandingCharacter* GameManager::GetStandingCharacter() const {
    return _characters ? _characters->GetStandingCharacter() : nullptr;
}

SculptableHair* GameManager::CurrentActiveSculptableHair() const {
    return _characters ? _characters->CurrentActiveSculptableHair() : nullptr;
}

int GameManager::CalculateCurrentScore() {
    auto chapter = CurrentChapter();
    auto scenario = CurrentScenario();
    auto expected = CurrentExpectedResult();
    // Missing data gives 0, the same value as a session that earned no stars, so callers cannot
    // tell the two apart.
    if (!chapter || !scenario || !expected) return 0;
    return _score.CalculateScore(*chapter, *scenario, *expected, GetSittingCharacter(), CurrentActiveSculptableHair());
}

}  // namespace Game
