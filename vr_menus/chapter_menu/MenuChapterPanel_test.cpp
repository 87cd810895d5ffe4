/*
 * Exercises a chapter panel and its arc layout through their public surface, with the scene
 * fixture standing in for the running game. MakePanel builds a fully wired panel and leaves its
 * pointer and view in the fixture, so a test sets the stars first, builds the panel, calls Ready
 * and Frames, and then sends pointer events by hand. Results are read back from the view's images,
 * texts, active flags and sounds. The layout tests reuse the same builder to place several panels
 * under one parent and check positions and scales.
 */
#include "vr_menus/chapter_menu/MenuChapterPanel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/analytics/AchievementsHub.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/MenuTestScene.h"
#include "vr_menus/chapter_menu/MenuChapterPanelLayout.h"

namespace Game::test {
namespace {

using engine::Color;
using engine::Vector3;
using Zib::Corvella::MenuChapterPanel;
using Zib::Corvella::MenuChapterPanelView;
using PanelState = MenuChapterPanelView::PanelState;

// Shares one colour asset and the most recently built panel's parts between the tests. Nothing is
// created until a test calls MakePanel.
class MenuChapterPanelTest : public MenuSceneFixture {
protected:
    // The six colours set here all differ, so an image painted with the wrong one fails its
    // comparison. The locked and selected variants must stay distinct if these values are changed.
    MenuChapterPanelTest() {
        colours->deselectedBackgroundColor = Color(0.1f, 0.1f, 0.1f, 1);
        colours->selectedBackgroundColor = Color(0.9f, 0.9f, 0.9f, 1);
        colours->lockedOutlineColor = Color::Red();
        colours->selectedOutlineColor = Color::Green();
        colours->lockedLinesColor = Color(0.5f, 0, 0, 1);
        colours->selectedLinesColor = Color(0, 0.5f, 0, 1);
    }

    /// A panel with its view, sounds, lock chain, play icon, star progress and placeholder, under `parent`.
    MenuChapterPanel* MakePanel(int requiredStars, engine::Transform* parent = nullptr) {
        // The scope lives until the return, so every reference and setting below is assigned while
        // it is still open.
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::Create("Panel", parent);
        auto child = [go](const char* name) { return engine::GameObject::Create(name, go->GetTransform()); };
        pointer = go->AddComponent<Voq::PointerEvents>();
        view = go->AddComponent<MenuChapterPanelView>();
        view->pointerEvents = pointer;
        view->menuCardData = colours;
        view->sfxHover = child("Hover")->AddComponent<engine::AudioSource>();
        view->sfxChapterSelect = child("Select")->AddComponent<engine::AudioSource>();
        view->sfxChapterLocked = child("Locked")->AddComponent<engine::AudioSource>();
        for (auto* source : {view->sfxHover.Get(), view->sfxChapterSelect.Get(), view->sfxChapterLocked.Get()}) {
            source->SetClip(engine::AudioClip::Create("clip", 8000, 1, 8000));
            // Without this a source might already be playing on its own, and IsPlaying could no
            // longer prove that a click started the sound.
            source->SetPlayOnAwake(false);
        }
        view->view.lockChainRoot = child("LockChain")->GetTransform();
        view->view.playIcon = child("PlayIcon")->GetTransform();
        // The icon starts hidden, so when the playable test finds it active, the code under test
        // must have shown it.
        view->view.playIcon->GetGameObject()->SetActive(false);
        view->view.starUnlockRoot = child("Stars")->GetTransform();
        view->view.starUnlockStartCount = child("Count")->AddComponent<engine::Text>();
        view->view.starUnlockProgressBar = child("Bar")->AddComponent<engine::Image>();
        view->view.placeholderBackground = child("Background")->AddComponent<engine::Image>();
        view->view.placeholderGlowOutline = child("Outline")->AddComponent<engine::Image>();
        view->view.placeholderContourLine = child("Line")->AddComponent<engine::Image>();
        auto* panel = go->AddComponent<MenuChapterPanel>();
        panel->chapter = std::make_shared<Chapter>();
        panel->chapter->chapterId = ChapterId::TattooSalon;
        panel->chapter->requiredStars = requiredStars;
        panel->chapter->sceneName = "Scene_Salon";
        panel->panelView = view;
        // The unlock effect is off by default. The test that wants it switches it on after
        // building the panel but before any frame runs.
        panel->shouldPlayJustUnlockEffect = false;
        return panel;
    }

    std::shared_ptr<Zib::Corvella::MenuCardData> colours = std::make_shared<Zib::Corvella::MenuCardData>();
    // These two point into the panel built last. Each MakePanel call overwrites them, so with
    // several panels they reach only the newest one.
    Voq::PointerEvents* pointer = nullptr;
    MenuChapterPanelView* view = nullptr;
    engine::PointerEventData data;
};

TEST_F(MenuChapterPanelTest, TooFewStarsShowTheLockAndTheProgressAndAClickOnlySounds) {
    IO::Loaders::userData->ch2.collectedStars = 4;
    MenuChapterPanel* panel = MakePanel(10);
    Frames();
    // Ready has not been called yet, so running frames alone must leave the panel uninitialised.
    EXPECT_FALSE(panel->IsInitialized());
    pointer->OnPointerClick(data);
    EXPECT_FALSE(view->sfxChapterLocked->IsPlaying()) << "a click before initialisation is ignored silently";

    Ready();
    Frames();
    ASSERT_TRUE(panel->IsInitialized());
    EXPECT_EQ(view->State(), PanelState::LockedStarProgress);
    EXPECT_TRUE(view->view.lockChainRoot->GetGameObject()->ActiveSelf());
    // With 4 of 10 stars the bar fills to 4 / 10 = 0.4, while the text counts the missing stars,
    // 10 - 4 = 6.
    EXPECT_FLOAT_EQ(view->view.starUnlockProgressBar->FillAmount(), 0.4f);
    EXPECT_EQ(view->view.starUnlockStartCount->GetText(), "6");
    EXPECT_EQ(view->view.placeholderBackground->GetColor(), colours->deselectedBackgroundColor);

    pointer->OnPointerEnter(data);
    // The colour transition takes 0.7 s, and these frames have to outlast it because the checks
    // below compare against the exact end colours.
    Frames(45);
    EXPECT_FALSE(view->view.playIcon->GetGameObject()->ActiveSelf()) << "a locked panel shows no play icon";
    EXPECT_EQ(view->view.placeholderGlowOutline->GetColor(), Color::Red());
    EXPECT_EQ(view->view.placeholderContourLine->GetColor(), colours->lockedLinesColor);
    // The background takes the selected colour even on a locked panel; only the outline and the
    // lines have locked variants.
    EXPECT_EQ(view->view.placeholderBackground->GetColor(), colours->selectedBackgroundColor);

    pointer->OnPointerClick(data);
    EXPECT_TRUE(view->sfxChapterLocked->IsPlaying());
    EXPECT_FALSE(panel->IsLoadingLevel());
}

TEST_F(MenuChapterPanelTest, EnoughStarsOrNoRequirementMakeItPlayableAndAClickLoadsOnce) {
    // Two ways to become playable are covered: 12 stars against a requirement of 10, and no
    // requirement at all.
    for (int required : {10, 0}) {
        // The second case gets zero stars, so it can pass only because nothing is required, not
        // because of a surplus.
        IO::Loaders::userData->ch2.collectedStars = required == 0 ? 0 : 12;
        MenuChapterPanel* panel = MakePanel(required);
        Ready();
        Frames();
        EXPECT_EQ(view->State(), PanelState::Playable) << required;
        EXPECT_FALSE(view->view.lockChainRoot->GetGameObject()->ActiveSelf());
        pointer->OnPointerEnter(data);
        EXPECT_TRUE(view->view.playIcon->GetGameObject()->ActiveSelf());
        pointer->OnPointerClick(data);
        EXPECT_TRUE(view->sfxChapterSelect->IsPlaying());
        EXPECT_TRUE(panel->IsLoadingLevel());
        EXPECT_EQ(manager->CurrentChapter(), panel->chapter);
        // The first click's sound is stopped so that a second click that wrongly played it again
        // would be noticed.
        view->sfxChapterSelect->Stop();
        pointer->OnPointerClick(data);
        EXPECT_FALSE(view->sfxChapterSelect->IsPlaying()) << "further clicks do nothing";
        // The panel is removed at once so that it does not live on into the next round. The
        // pointer and view members are stale from here until MakePanel sets them again.
        engine::Object::DestroyImmediate(panel->GetGameObject());
    }
}

TEST_F(MenuChapterPanelTest, TheUnlockEffectPlaysASecondAfterAnUnlockedStart) {
    IO::Loaders::userData->ch2.collectedStars = 12;
    MenuChapterPanel* panel = MakePanel(10);
    panel->shouldPlayJustUnlockEffect = true;
    // MakePanel leaves the lock chain's animator unset, so the other tests run without one. It is
    // assigned here before the first frame.
    view->view.lockChainAnimator = view->GetGameObject()->AddComponent<engine::Animator>();
    Ready();
    // The two steps bracket the one-second delay: after 50 frames the animation must not have
    // begun, and after 65 in total it must have.
    Frames(50);
    EXPECT_FALSE(view->view.IsChainUnlockAnimationPlaying());
    Frames(15);
    EXPECT_TRUE(view->view.IsChainUnlockAnimationPlaying());
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_3));
    // Asking for the chain to be shown once the animation has started must have no effect, so it
    // stays inactive as the unlocked state left it.
    view->view.SetLockChainVisible(true);
    EXPECT_FALSE(view->view.lockChainRoot->GetGameObject()->ActiveSelf()) << "the chain no longer follows the state";
}

// Adds a parent with a layout to the panel builder and keeps the panels in creation order, which
// the tests use as their order along the arc.
class MenuChapterPanelLayoutTest : public MenuChapterPanelTest {
protected:
    // The panels get a requirement of 0. The inner scope closes before the layout component is
    // added, so the layout is attached to a parent that already has all its children.
    MenuChapterPanelLayout* MakeLayout(int panels) {
        engine::GameObject* go;
        {
            engine::ConstructionScope scope;
            go = engine::GameObject::Create("Layout");
            for (int i = 0; i < panels; ++i) made.push_back(MakePanel(0, go->GetTransform()));
        }
        return go->AddComponent<MenuChapterPanelLayout>();
    }
    std::vector<MenuChapterPanel*> made;
};

TEST_F(MenuChapterPanelLayoutTest, OnePanelStandsAheadAndTwoAreOneWidthApart) {
    MenuChapterPanelLayout* layout = MakeLayout(1);
    Frames();
    // A single panel needs no arc, so it stands straight ahead at the radius of 2 m.
    EXPECT_FLOAT_EQ(layout->ArcDegrees(1), 0.0f);
    EXPECT_LT(Vector3::Distance(made[0]->GetTransform()->Position(), Vector3(0, 0, 2)), 1e-4f);
    // 51.566 degrees is 0.9 rad, or 1.8 m of arc at a radius of 2 m. The count is an argument, so
    // two can be asked about while only one panel exists.
    EXPECT_NEAR(layout->ArcDegrees(2), 51.566f, 1e-2f);
}

TEST_F(MenuChapterPanelLayoutTest, SwitchingPanelsRearrangesAfterTheFrameAndFourShrinkThem) {
    MakeLayout(4);
    Frames();
    for (auto* panel : made) EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 0.7f);
    // Only active panels count: hiding the fourth leaves three, which return from scale 0.7 to
    // full size after the next frames.
    made[3]->GetGameObject()->SetActive(false);
    Frames();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(made[i]->GetTransform()->LocalScale().x, 1.0f);
    // Three panels span 2.7 m of arc at 2 m: the outer ones sit 0.675 rad either side of straight ahead.
    const Vector3 first = made[0]->GetTransform()->Position(), last = made[2]->GetTransform()->Position();
    // The absolute value leaves open which side the first panel is on; the mirror check below only
    // demands that the last one is opposite. The expected offsets are about 1.25 m sideways and
    // 1.56 m ahead.
    EXPECT_NEAR(std::abs(first.x), 2.0f * std::sin(0.675f), 1e-3f);
    EXPECT_NEAR(first.z, 2.0f * std::cos(0.675f), 1e-3f);
    EXPECT_NEAR(first.x, -last.x, 1e-4f);
    EXPECT_NEAR(made[1]->GetTransform()->Position().x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Game::test
