/*
 * Plays sessions in a booted main scene and checks the phases, the delayed swap of customers, the
 * scoring and saving, and what repeated or misplaced calls leave alone. Boot returns a manager
 * that is already in the lobby; the tests then call the transitions themselves and move time on
 * with Step, StepSeconds or StepUntil. Listeners are subscribed with a scope, since they write to
 * local variables of the test and must not outlive them.
 */
#include "core/session/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/session/GameToolsUnlockController.h"
#include "core/content/Chapter.h"
#include "core/content/Scenario.h"
#include "core/customers/Clipboard.h"
#include "core/customers/PictureFrames.h"
#include "core/customers/PositionLerper.h"
#include "core/customers/SittingCharacter.h"
#include "core/customers/StandingCharacter.h"
#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/GameCharactersController.h"
#include "core/session/BackgroundSphere.h"
#include "core/session/HideItem.h"
#include "core/session/SessionFixture.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Texture2D.h"

namespace Game {
namespace {

using State = GameManager::State;

using test::ScriptedBrush;

class GameManagerTest : public test::SessionFixture {};

TEST_F(GameManagerTest, AWholeSessionPaintsTowardTheTargetScoresSavesAndCallsTheNextCustomer) {
    GameManager& manager = Boot();
    EXPECT_EQ(manager.CurrentState(), State::Lobby);
    // The manager is ready here, but a start also needs the NewCustomer phase.
    EXPECT_FALSE(GameManager::CanStartGame());
    std::vector<State> states;
    // Subscribed after Boot, so the change to Lobby is missing from the list compared at the end.
    auto stateSubscription = manager.OnGameStateChanged().SubscribeScoped([&](State s) { states.push_back(s); });

    manager.SetupNewGameSession();
    ASSERT_EQ(manager.CurrentState(), State::NewCustomer);
    EXPECT_TRUE(GameManager::CanStartGame());
    EXPECT_EQ(manager.CurrentScenario()->ID(), "barber_01");
    SittingCharacter* sitting = manager.GetSittingCharacter();
    StandingCharacter* standing = manager.GetStandingCharacter();
    ASSERT_TRUE(sitting && standing);
    // Both customers exist from the set-up on, and which one is active tells whose turn it is. The
    // swap after the start delay reverses the two.
    EXPECT_FALSE(sitting->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(standing->GetGameObject()->ActiveSelf());
    // A hidden chair is recognised by its height of -4; once the session has started it is back at
    // the origin.
    EXPECT_EQ(manager.Chair()->GetTransform()->Position().y, -4.0f);

    manager.StartGameSession(0.1f);
    Step();  // the swap waits for the delay
    EXPECT_FALSE(sitting->GetGameObject()->ActiveSelf());
    // Together with the step above this makes four frames, enough to pass the 0.1 s delay. The
    // customers and the chair are then checked together, because their routines share it.
    Step(3);
    EXPECT_TRUE(sitting->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(standing->GetGameObject()->ActiveSelf());
    EXPECT_EQ(manager.Chair()->GetTransform()->Position(), engine::Vector3::Zero());
    SculptableHair* hair = manager.CurrentActiveSculptableHair();
    ASSERT_TRUE(hair);
    ASSERT_TRUE(hair->IsLoaded());
    // The first look, a cut all over, is judged by its height alone.
    ResultEvaluator* height = hair->HeightEvaluator();
    ASSERT_TRUE(height);
    EXPECT_FALSE(hair->ColorEvaluator());
    // The comparison runs on worker threads and is polled once a frame: wait for the evaluations by their count,
    // not by a number of frames.
    auto evaluated = [&](int heightRuns) {
        // heightRuns is a total since the evaluator was created, not a number of further runs. The
        // second condition keeps the test from reading a percentage while a newer comparison is
        // still under way.
        StepUntil([&] { return height->EvaluationCount() >= heightRuns && !hair->AnyEvalInProcess(); });
    };
    evaluated(1);  // the first evaluation of the starting look
    const float before = hair->HeightTextureMatchTargetPercentage();
    EXPECT_LT(before, 0.05f) << "nothing of the cut is done yet";

    const auto& target = manager.CurrentExpectedResult()->TargetResult();
    // The brush is given the target's own height texture to paint toward, so a finished painting
    // should match almost completely.
    ScriptedBrush heightBrush(*hair->HeightTexture(), *target.height.texture);
    while (heightBrush.Stroke()) Step();  // a stroke every frame until the whole texture is painted
    // The count is read before waiting, so this asks for one run more than those already finished
    // and does not accept a result from the middle of the painting.
    evaluated(height->EvaluationCount() + 1);  // the collapsed re-run after the last strokes
    const float after = hair->HeightTextureMatchTargetPercentage();
    EXPECT_GT(after, 0.95f) << "before " << before;
    EXPECT_TRUE(hair->HeightModified());

    const auto& chapter = *manager.CurrentChapter();
    // Neither variable can be -1 after a real announcement, so a listener that was not called
    // shows up at once.
    int starsWhenAnnounced = -1, announced = -1;
    auto scoreSubscription = manager.OnSessionScoreReady().SubscribeScoped([&](int stars) {
        announced = stars;
        // Reads the chapter's total inside the event, which is the only moment that shows whether
        // the stars were added before or after it.
        starsWhenAnnounced = chapter.CollectedStarsInThisChapter();
    });
    manager.EndGameSession();
    EXPECT_EQ(manager.CurrentState(), State::Results);
    EXPECT_EQ(announced, 3) << "height " << after;
    EXPECT_EQ(starsWhenAnnounced, 0);  // listeners read the total before this session's stars
    EXPECT_EQ(chapter.CollectedStarsInThisChapter(), 3);
    EXPECT_TRUE(standing->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(sitting->GetGameObject()->ActiveSelf());
    // The worked look went to the standing customer.
    EXPECT_EQ(standing->HeadHair()->GetHeightTexture(), hair->GetHeightTexture());

    manager.EndGameSession();  // a second confirmation counts nothing
    EXPECT_EQ(chapter.CollectedStarsInThisChapter(), 3);
    const auto& completed = chapter.GetChapterProgressData().completedScenarios;
    // Counts the entries instead of looking for one, so a completion stored twice by the repeated
    // end would fail.
    EXPECT_EQ(std::count(completed.begin(), completed.end(), "barber_01"), 1);
    // Saved at once: a fresh read of the files has them.
    IO::Loaders::ResetInMemoryForTests();
    // The memory was emptied just before, so what the chapter reports from here comes from the
    // saved files.
    IO::Loaders::Load();
    EXPECT_EQ(chapter.CollectedStarsInThisChapter(), 3);
    // The progress is fetched again, because the completed reference dates from before the reset.
    EXPECT_EQ(chapter.GetChapterProgressData().completedScenarios, std::vector<std::string>{"barber_01"});

    manager.SetupNextGameSession();
    Step();
    EXPECT_EQ(manager.CurrentState(), State::NewCustomer);
    EXPECT_EQ(manager.CurrentScenario()->ID(), "barber_02");
    ASSERT_TRUE(manager.GetStandingCharacter());
    // The old customer may be destroyed by now, so its pointer is compared but not followed.
    EXPECT_NE(manager.GetStandingCharacter(), standing);
    EXPECT_TRUE(manager.GetStandingCharacter()->GetGameObject()->ActiveSelf());
    // Four entries for five transition calls: the second EndGameSession raised no event.
    EXPECT_EQ(states, (std::vector<State>{State::NewCustomer, State::Session, State::Results, State::NewCustomer}));
}

TEST_F(GameManagerTest, EndingWithinTheStartDelayKeepsTheCustomerToolsAndChairAway) {
    GameManager& manager = Boot();
    manager.SetupNewGameSession();
    SittingCharacter* sitting = manager.GetSittingCharacter();
    ASSERT_TRUE(sitting);
    // A Ref turns false when its object is destroyed, which a plain pointer could not show.
    engine::Ref<SittingCharacter> first(sitting);
    manager.SetupNewGameSession();  // called twice: still one pair of customers
    // Gives the destruction of the first pair a frame to take effect before the Ref and the number
    // of customers are checked.
    Step();
    EXPECT_FALSE(first);
    // Fetched again, since the pointer from the first set-up belongs to a destroyed customer.
    sitting = manager.GetSittingCharacter();
    EXPECT_EQ(engine::Object::FindObjectsOfType<SittingCharacter>(true).size(), 1u);
    manager.StartGameSession(0.5f);
    // Three frames are still well within the 0.5 s delay, so the session ends before the swap.
    Step(3);
    manager.EndGameSession();
    // Left running, the swap would come at 0.5 s and the word to the props one second later, at
    // 1.5 s. Waiting 2 s would reveal either of them.
    StepSeconds(2.0f);
    EXPECT_FALSE(sitting->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(manager.GetStandingCharacter()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(manager.Chair()->GetTransform()->Position().y, -4.0f);
    EXPECT_FALSE(sitting->GameReadyToldToProps());
    // The scene items were hidden at the set-up, and the tools' stopped routine must not have
    // shown them again.
    for (auto& item : manager.GetGameToolsController().SceneHideables())
        for (auto& renderer : item->Renderers()) EXPECT_FALSE(renderer->Enabled());
    EXPECT_EQ(manager.CurrentState(), State::Results);

    // A new customer called within the start delay replaces the session the same way: the earlier start does not
    // swap the new customer in.
    manager.SetupNextGameSession();
    manager.StartGameSession(0.5f);
    Step(3);
    // Called while the session is still running, without EndGameSession, so SetupNewGameSession
    // alone has to stop the pending start.
    manager.SetupNextGameSession();
    // Longer than the 0.5 s delay, so the earlier start would have swapped the new customer in by
    // now.
    StepSeconds(1.0f);
    ASSERT_TRUE(manager.GetSittingCharacter() && manager.GetStandingCharacter());
    EXPECT_FALSE(manager.GetSittingCharacter()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(manager.GetStandingCharacter()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(manager.CurrentState(), State::NewCustomer);
}

TEST_F(GameManagerTest, ARepeatedStartDuringASessionIsIgnoredAndLoggedOnce) {
    GameManager& manager = Boot();
    manager.SetupNewGameSession();
    std::vector<State> states;
    // Subscribed after the set-up, so the single Session entry expected below is the accepted
    // start.
    auto subscription = manager.OnGameStateChanged().SubscribeScoped([&](State s) { states.push_back(s); });
    manager.StartGameSession(0.1f);
    // Four frames pass the 0.1 s delay, so the swap is done and the hair has its evaluator before
    // the repeats.
    Step(4);
    SculptableHair* hair = manager.CurrentActiveSculptableHair();
    ASSERT_TRUE(hair && hair->HeightEvaluator());
    ResultEvaluator* height = hair->HeightEvaluator();
    // A double tap on the button: twice while the first run's routines are scheduled, once with no delay.
    manager.StartGameSession(0.1f);
    // With no delay an accepted start would act on the very next frame, so the steps below leave
    // it ample time to show.
    manager.StartGameSession(0.0f);
    Step(6);
    // The same pointer means that the evaluator was not rebuilt, which would have thrown its
    // progress away.
    EXPECT_EQ(hair->HeightEvaluator(), height) << "the running session keeps its evaluators";
    StepUntil([&] { return height->EvaluationCount() >= 1 && !hair->AnyEvalInProcess(); });
    EXPECT_EQ(states, std::vector<State>{State::Session});
    const auto logs = log.Entries();
    // Two repeats were made, but the warning is logged for the first one alone.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const engine::LogEntry& e) {
                                return e.message.find("a session is already running") != std::string::npos;
                            }),
              1);

    // The ignored starts have not blocked the normal end of the session.
    manager.EndGameSession();
    EXPECT_EQ(manager.CurrentState(), State::Results);
}

TEST_F(GameManagerTest, AStartWithoutDelaySwapsOnTheNextFrameAndThePropsHearOfItOneSecondLater) {
    GameManager& manager = Boot();
    EXPECT_FALSE(GameManager::CanStartGame()) << "in the lobby";
    manager.SetupNewGameSession();
    SittingCharacter* sitting = manager.GetSittingCharacter();
    ASSERT_TRUE(sitting);
    manager.StartGameSession(0.0f);
    EXPECT_FALSE(GameManager::CanStartGame()) << "in the session";
    // Even a delay of 0 goes through the routines, which leave the swap to a later frame.
    EXPECT_FALSE(sitting->GetGameObject()->ActiveSelf()) << "not in the frame of the start";
    Step();
    EXPECT_TRUE(sitting->GetGameObject()->ActiveSelf());
    // Brackets the one-second wait after the swap: at about 0.9 s the props have not been told,
    // and at about 1.1 s they have.
    StepSeconds(0.9f);
    EXPECT_FALSE(sitting->GameReadyToldToProps());
    StepSeconds(0.2f);
    EXPECT_TRUE(sitting->GameReadyToldToProps());
}

TEST_F(GameManagerTest, TheBriefShowsThePhotosAndAGrabStartsTheSessionFlyingItOnceAroundTheCustomer) {
    GameManager& manager = Boot();
    manager.SetupNewGameSession();
    StandingCharacter* standing = manager.GetStandingCharacter();
    ASSERT_TRUE(standing);
    Clipboard* clipboard = standing->GetClipboard();
    ASSERT_TRUE(clipboard && clipboard->multipleImagesPictureFrame);
    const auto& pictures = clipboard->multipleImagesPictureFrame->TargetImages();
    ASSERT_EQ(pictures.size(), 3u);  // one per camera point of the customer's template
    // The width shows that these are pictures made by the scene's generator and not empty
    // placeholders.
    EXPECT_EQ(pictures[0]->Width(), 512);

    PositionLerper* lerper = clipboard->GetPositionLerper();
    ASSERT_TRUE(lerper && lerper->Target());
    // Both ends of the test path lie 1 m to either side of the customer and 0.1 m along z. The
    // middle of the straight line is therefore 0.1 m from the vertical axis, and the 0.55 m swing
    // brings it to 0.65 m.
    const engine::Vector3 at = standing->GetTransform()->Position();
    const auto path =
            lerper->CreateClipboardTrajectory(at + engine::Vector3(-1, 1, 0.1f), at + engine::Vector3(1, 1, 0.1f));
    // Three points: the start, the swung-out middle and the end.
    ASSERT_EQ(path.size(), 3u);
    // The middle point swings 0.55 m off the straight line, away from the customer's vertical axis.
    EXPECT_NEAR(engine::Vector3(path[1].x - at.x, 0, path[1].z - at.z).Magnitude(), 0.1f + 0.55f, 1e-4f);

    clipboard->SetVisible(true);  // held out to the player (the brief starts hidden)
    clipboard->OnGrab();
    EXPECT_EQ(manager.CurrentState(), State::Session);
    // The flight has been used up by the first grab, and the brief has dropped its subscription,
    // so a second grab has nothing left to trigger.
    EXPECT_FALSE(lerper->CanLerp());
    EXPECT_FALSE(clipboard->IsSubscribed());
    clipboard->OnGrab();  // the brief no longer starts anything
    EXPECT_EQ(manager.CurrentState(), State::Session);

    // The brief lands on the picture-frame spot on the wall, whose trigger opens the sphere when it arrives.
    BackgroundSphere* sphere = manager.GetBackgroundSphere();
    ASSERT_TRUE(sphere && sphere->rootAnimator);
    // Counts how often the hide trigger has fired so far. The log also holds other triggers, so
    // its length alone would prove nothing.
    auto hides = [&] {
        const auto& triggers = sphere->rootAnimator->TriggerLog();
        return std::count(triggers.begin(), triggers.end(), std::string(BackgroundSphere::HideTrigger));
    };
    // Taken after the grab, so a trigger fired by the session start itself is not mistaken for the
    // one at the landing.
    const auto hiddenBefore = hides();
    StepSeconds(1.5f);
    // Within 1 mm of the spot, which leaves room for rounding in the flight's last step.
    EXPECT_LT((clipboard->GetTransform()->Position() - lerper->Target()->Position()).Magnitude(), 1e-3f);
    EXPECT_EQ(hides(), hiddenBefore + 1);
}

TEST_F(GameManagerTest, TransitionsInTheirOwnStateRaiseNoEventAndReadinessGatesTheStart) {
    GameManager& manager = Boot();
    int events = 0;
    auto subscription = manager.OnGameStateChanged().SubscribeScoped([&](State) { ++events; });
    // The manager is already in the lobby, so SetCurrentState returns early and the listener hears
    // nothing.
    manager.GoToLobby();
    EXPECT_EQ(events, 0);
    bool ran = false;
    manager.RunWhenReady([&] { ran = true; });
    EXPECT_TRUE(ran);  // synchronous once ready
    // The 3-star wait is computed as 4.5 + 0.3, which may differ from 4.8 in the last bit, so the
    // comparison allows for float rounding.
    for (auto [score, seconds] : {std::pair{3, 4.8f}, {2, 4.5f}, {1, 4.5f}, {0, 3.7f}})
        EXPECT_FLOAT_EQ(manager.EvalEndSessionWaitingTime(score), seconds) << score;
}

TEST_F(GameManagerTest, EndingOutsideASessionScoresNothingAndLeavesTheState) {
    GameManager& manager = Boot();
    const auto& chapter = *manager.CurrentChapter();
    int announced = 0;
    auto subscription = manager.OnSessionScoreReady().SubscribeScoped([&](int) { ++announced; });
    // The manager is ready and has a chapter and scenario here, so the phase check is what refuses
    // the call.
    manager.EndGameSession();  // a late callback in the lobby
    EXPECT_EQ(manager.CurrentState(), State::Lobby);
    manager.SetupNewGameSession();
    manager.EndGameSession();  // on the new customer's card
    // The phase stays NewCustomer, so the customer on the card can still be started normally.
    EXPECT_EQ(manager.CurrentState(), State::NewCustomer);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(chapter.CollectedStarsInThisChapter(), 0);
    EXPECT_TRUE(chapter.GetChapterProgressData().completedScenarios.empty());
}

TEST_F(GameManagerTest, TheUnlockControllerReEvaluatesOnceReadyOnEveryStarAdditionAndAtEveryNewCustomer) {
    GameManager& manager = Boot();
    Step();
    // The look-up object is a temporary, so its value is taken in the same statement. The pointer
    // refers to the component in the scene and stays usable afterwards.
    GameToolsUnlockController* unlocks = manager.UnlockController().Value();
    ASSERT_TRUE(unlocks);
    // This is the one evaluation made when the manager became ready.
    EXPECT_EQ(unlocks->UpdateCount(), 1);
    // Stars are added directly, without playing a session, to show that the addition itself causes
    // the update.
    manager.GetGameScoreCalculator().AddScore(2);
    EXPECT_EQ(unlocks->UpdateCount(), 2);
    EXPECT_EQ(unlocks->CurrentStarsAmount(), manager.CurrentChapter()->CollectedStarsInThisChapter());
    manager.SetupNewGameSession();
    EXPECT_EQ(unlocks->UpdateCount(), 3);
    manager.StartGameSession(0.0f);
    Step();
    // Starting the session adds no stars and brings no new customer, so the count stays at 3.
    EXPECT_EQ(unlocks->UpdateCount(), 3);
}

}  // namespace
}  // namespace Game
