#include "mobile/ui/SessionProgressView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/content/CharacterResult.h"
#include "core/scoring/TattooScoreCalculator.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "mobile/tools/HairUndo.h"
#include "mobile/ui/PhoneHudFixture.h"
#include "mobile/ui/SessionProgressViewAnimator.h"

namespace Game::Mobile {
namespace {

class SessionProgressViewTest : public test::PhoneHudFixture {
protected:
    SessionProgressView* MakeView() {
        auto* v = Make<SessionProgressView>("Progress");
        v->fillImage = engine::Ref<engine::Image>(v->GetGameObject()->AddComponent<engine::Image>());
        v->neutralFace = engine::Ref<engine::GameObject>(engine::GameObject::Create("Neutral"));
        v->happyFace = engine::Ref<engine::GameObject>(engine::GameObject::Create("Happy"));
        v->readyForFinishShine = engine::Ref<engine::GameObject>(engine::GameObject::Create("Shine"));
        auto* bridge = Make<LevelInfo::SessionProgressViewAnimator>("ProgressAnimator");
        bridge->animator = engine::Ref<engine::Animator>(bridge->GetGameObject()->AddComponent<engine::Animator>());
        v->animator = engine::Ref<LevelInfo::SessionProgressViewAnimator>(bridge);
        animator = bridge->animator.Get();
        readySubscription = v->OnReadyForFinish().SubscribeScoped([this] { ++ready; });
        notReadySubscription = v->OnNotReadyForFinish().SubscribeScoped([this] { ++notReady; });
        return v;
    }
    int Triggers(const char* name) const {
        const auto& triggers = animator->TriggerLog();
        return static_cast<int>(std::count(triggers.begin(), triggers.end(), name));
    }

    engine::Animator* animator = nullptr;
    int ready = 0, notReady = 0;
    engine::ScopedSubscription readySubscription, notReadySubscription;
};

TEST_F(SessionProgressViewTest, TheBarFillsWithTheMatchAndTellsOnceWhenThreeStarsAreReachedAndLost) {
    GameManager& manager = BootHud();
    SessionProgressView* view = MakeView();
    Step();
    manager.SetupNewGameSession();
    EXPECT_EQ(notReady, 1);  // the forced reset of every new customer
    manager.StartGameSession(0.1f);
    EXPECT_EQ(view->Fill(), 0.0f);  // empty at once, no animation
    EXPECT_TRUE(view->neutralFace->ActiveSelf());
    EXPECT_FALSE(view->happyFace->ActiveSelf());
    EXPECT_EQ(Triggers("Positive"), 0);

    SculptableHair* hair = nullptr;
    StepUntil([&] {
        hair = manager.CurrentActiveSculptableHair();
        // The first results of the starting look are in: nothing of the cut is done, the bar stays empty.
        return hair && hair->IsLoaded() && !hair->AnyEvalInProcess() && hair->HeightEvaluator()->EvaluationCount() > 0;
    });
    Step(2);
    EXPECT_EQ(hair->MatchTargetPercentage(), 0.0f);
    EXPECT_EQ(view->Fill(), 0.0f);
    EXPECT_EQ(Triggers("Positive"), 0);

    UndoSystem::HairUndo undo(hair);
    undo.StoreState();
    const auto& target = manager.CurrentExpectedResult()->TargetResult();
    Game::test::ScriptedBrush height(*hair->HeightTexture(), *target.height.texture);
    Game::test::ScriptedBrush colour(*hair->ColorTexture(), *target.color.texture);
    const EvaluationMark painted = MarkEvaluations(*hair);
    for (;;) {  // both brushes every frame, until neither has anything left to paint
        const bool heightPainted = height.Stroke(64);
        const bool colourPainted = colour.Stroke(64);
        if (!heightPainted && !colourPainted) break;
        Step();
    }
    ASSERT_TRUE(WaitForEvaluation(*hair, painted));
    Step(2);
    const float done = hair->MatchTargetPercentage();
    EXPECT_GT(done, 0.95f);
    EXPECT_GE(Triggers("Positive"), 1);  // the rise
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(view->Fill(), done);
    ASSERT_EQ(manager.CalculateCurrentScore(), 3);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(view->ReadyForFinish());
    EXPECT_TRUE(view->readyForFinishShine->ActiveSelf());
    EXPECT_TRUE(view->happyFace->ActiveSelf());
    EXPECT_EQ(Triggers("Completed"), 1);

    // While ready, changes of the fill play no up or down animation.
    const int ups = Triggers("Positive"), downs = Triggers("Negative");
    manager.GetGameScoreCalculator().GetTattooScoreCalculator()->onTatttoUpdated.Invoke();
    EXPECT_EQ(Triggers("Positive") + Triggers("Negative"), ups + downs);
    EXPECT_EQ(ready, 1);

    const EvaluationMark undone = MarkEvaluations(*hair);
    undo.Undo();  // back to the starting look: below three stars again
    ASSERT_TRUE(WaitForEvaluation(*hair, undone));
    EXPECT_LT(manager.CalculateCurrentScore(), 3);
    EXPECT_EQ(notReady, 2);
    EXPECT_FALSE(view->readyForFinishShine->ActiveSelf());
    EXPECT_EQ(Triggers("Idle"), 2);

    // Results freeze the bar; each later session listens to the tattoo calculator once.
    manager.EndGameSession();
    const float frozen = view->Fill();
    manager.GetGameScoreCalculator().GetTattooScoreCalculator()->onTatttoUpdated.Invoke();
    StepSeconds(1.1f);
    EXPECT_EQ(view->Fill(), frozen);
    auto& tattoo = manager.GetGameScoreCalculator().GetTattooScoreCalculator()->onTatttoUpdated;
    const std::size_t others = tattoo.SubscriberCount();
    for (int session = 0; session < 2; ++session) {
        StartSession(manager);
        Step(2);
        // One listener per live view (the scene's own HUD has one too when the phone screens run it).
        EXPECT_EQ(tattoo.SubscriberCount(), others + engine::Object::FindObjectsOfType<SessionProgressView>().size());
        manager.EndGameSession();
    }
}

}  // namespace
}  // namespace Game::Mobile
