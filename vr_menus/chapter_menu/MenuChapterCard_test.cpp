/*
 * Runs menu panels, chapter cards and a portal through readiness, clicks and star gates in a small
 * test scene. Each test builds its entry with MakeEntry, calls Ready and lets some frames pass
 * before it checks the state, because entries decide nothing until the game is ready. Tests of the
 * star gate first load Scene_Menu, since cards evaluate themselves only in the menu scene. They
 * also save the star counts before Ready, because the card's routine reloads the saves.
 */
#include "vr_menus/chapter_menu/MenuChapterCard.h"

#include <gtest/gtest.h>

#include "core/analytics/AchievementsHub.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/MenuTestScene.h"
#include "vr_menus/chapter_menu/MenuPortal.h"

namespace Game::test {
namespace {

using Zib::Corvella::MenuChapterCard;
using Zib::Corvella::MenuItem;
using Zib::Corvella::MenuPanel;
using State = Zib::Corvella::MenuItemState;

// Supplies the entries and the sounds they share. The three clips are separate objects, so
// comparing the source's clip with one of them tells which sound a click chose.
class MenuEntryTest : public MenuSceneFixture {
protected:
    MenuEntryTest() {
        sounds->hoverSound = engine::AudioClip::Create("hover", 10, 1, 8000);
        sounds->selectSound = engine::AudioClip::Create("select", 10, 1, 8000);
        sounds->unavailableSound = engine::AudioClip::Create("unavailable", 10, 1, 8000);
    }

    static std::shared_ptr<Chapter> MakeChapter(ChapterId id, int requiredStars) {
        auto chapter = std::make_shared<Chapter>();
        chapter->chapterId = id;
        chapter->requiredStars = requiredStars;
        chapter->analyticsId = "chapter_" + std::to_string(static_cast<int>(id));
        chapter->sceneName = "Scene_Salon";
        return chapter;
    }
    /// An entry of type T with a pointer receiver, an audio source and an unlock panel holding a text and an image.
    template <class T>
    T* MakeEntry(std::shared_ptr<Chapter> chapter, bool comingSoon = false) {
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::Create("Entry");
        go->AddComponent<Voq::PointerEvents>();
        source = go->AddComponent<engine::AudioSource>();
        auto* panel = engine::GameObject::Create("UnlockPanel", go->GetTransform());
        counter = engine::GameObject::Create("Count", panel->GetTransform())->AddComponent<engine::Text>();
        fill = engine::GameObject::Create("Fill", panel->GetTransform())->AddComponent<engine::Image>();
        T* entry = go->AddComponent<T>();
        entry->chapter = std::move(chapter);
        entry->comingSoon = comingSoon;
        entry->menuItemData = sounds;
        entry->unlockPanel = panel;
        return entry;
    }
    // Sends the click through the entry's pointer receiver rather than calling the entry directly,
    // so the subscription between the two is tested as well.
    void Click(MenuItem* entry) {
        engine::PointerEventData data;
        entry->GetComponent<Voq::PointerEvents>()->OnPointerClick(data);
    }

    std::shared_ptr<Zib::Corvella::MenuItemData> sounds = std::make_shared<Zib::Corvella::MenuItemData>();
    engine::AudioSource* source = nullptr;
    engine::Text* counter = nullptr;
    engine::Image* fill = nullptr;
};

TEST_F(MenuEntryTest, AChapterWithoutRequirementIsPlayableOrComingSoonOnceTheGameIsReady) {
    auto* open = MakeEntry<MenuPanel>(MakeChapter(ChapterId::Barbershop, 0));
    // This entry is made second, so the source checked after the click is its own.
    auto* soon = MakeEntry<MenuPanel>(MakeChapter(ChapterId::DreadCabin, 0), true);
    Frames(2);
    EXPECT_EQ(open->CurrentState(), State::None) << "nothing is decided before the game is ready";
    Ready();
    Frames();
    EXPECT_EQ(open->CurrentState(), State::Playable);
    ASSERT_EQ(soon->CurrentState(), State::ComingSoon);

    Click(soon);
    EXPECT_EQ(source->Clip(), sounds->unavailableSound);
    EXPECT_EQ(manager->CurrentChapter(), soon->chapter) << "a click always makes the chapter current";
    EXPECT_TRUE(Sent("select_chapter")) << analytics->lines.size();
    EXPECT_FALSE(soon->loadingLevel) << "a chapter that is coming soon loads nothing";
}

TEST_F(MenuEntryTest, APlayableEntryLoadsItsChapterOnce) {
    auto* entry = MakeEntry<MenuPanel>(MakeChapter(ChapterId::Barbershop, 0));
    Ready();
    Frames(2);
    Click(entry);
    EXPECT_TRUE(entry->loadingLevel);
    EXPECT_EQ(source->Clip(), sounds->selectSound);
    Click(entry);
    EXPECT_EQ(CountSent("select_chapter"), 1) << "a second click while the load runs does nothing";
}

TEST_F(MenuEntryTest, ALockedCardShowsItsStarProgress) {
    LoadEmptyScene("Scene_Menu");
    // Seven stars against a requirement of ten keep the card locked. The count has to reach the
    // save through SaveUser before Ready, or the card's reload would not see it.
    IO::Loaders::userData->ch1.collectedStars = 7;
    auto* card = MakeEntry<MenuChapterCard>(MakeChapter(ChapterId::TattooSalon, 10));
    auto* slider = engine::GameObject::Create("Slider", card->GetTransform())->AddComponent<engine::Slider>();
    auto* sliderText = engine::GameObject::Create("Text", slider->GetTransform())->AddComponent<engine::Text>();
    card->progressSlider = slider;
    IO::Loaders::SaveUser();
    Ready();
    Frames(3);
    EXPECT_EQ(card->CurrentState(), State::Locked);
    EXPECT_EQ(sliderText->GetText(), "7/10");
    EXPECT_TRUE(slider->GetGameObject()->ActiveSelf());
    // The unlock panel counts the stars still missing, 10 - 7 = 3, while the slider's text gives
    // the collected and required ones. The fill is 7 / 10 = 0.7.
    EXPECT_EQ(counter->GetText(), "3");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.7f);

    Click(card);
    EXPECT_EQ(source->Clip(), sounds->unavailableSound);
    EXPECT_EQ(manager->CurrentChapter(), card->chapter);
    EXPECT_FALSE(card->loadingLevel);
}

TEST_F(MenuEntryTest, AJustUnlockedCardPlaysItsEffectOnce) {
    LoadEmptyScene("Scene_Menu");
    // Twelve stars exceed the ten required, so the card becomes playable and can take the
    // just-unlocked branch.
    IO::Loaders::userData->ch1.collectedStars = 12;
    IO::Loaders::SaveUser();
    auto chapter = MakeChapter(ChapterId::TattooSalon, 10);
    // The key is borrowed from the first item in the loaded metadata, and the assertion ends the
    // test early when there is none. This comes before the flag is set on the chapter.
    chapter->unlockIOKey = IO::Loaders::metadata->tmp.items.empty() ? "" : IO::Loaders::metadata->tmp.items.front().key;
    ASSERT_FALSE(chapter->unlockIOKey.empty());
    chapter->SetJustUnlocked(true);
    auto* card = MakeEntry<MenuChapterCard>(chapter);
    auto* slider = engine::GameObject::Create("Slider", card->GetTransform())->AddComponent<engine::Slider>();
    auto* effect = engine::GameObject::Create("UnlockEffect");
    card->progressSlider = slider;
    card->unlockParticles = effect;
    card->unlockParticlesPoint = card->GetTransform();
    Ready();
    Frames(3);
    EXPECT_EQ(card->CurrentState(), State::Playable);
    EXPECT_FALSE(chapter->IsJustUnlocked()) << "the flag is cleared by the first card that shows the effect";
    // Reaching the tattoo salon unlocks this achievement in the same step that clears the flag,
    // without waiting for the effect's delay.
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_3));
    EXPECT_FALSE(slider->GetGameObject()->ActiveSelf()) << "a playable card shows no progress";
    Frames(50);
    // The clone's name tells the spawned effect from its template, which is in the scene as
    // "UnlockEffect" all along. With the default particleDelay of one second, the clone must be
    // absent after these 50 frames and present after 20 more.
    EXPECT_EQ(engine::GameObject::Find("UnlockEffect(Clone)"), nullptr) << "the effect waits for its delay";
    Frames(20);
    EXPECT_NE(engine::GameObject::Find("UnlockEffect(Clone)"), nullptr);
}

TEST_F(MenuEntryTest, TheBarbershopCardIsNeverReevaluatedAndAPortalNeedingStarsStaysUndecided) {
    LoadEmptyScene("Scene_Menu");
    // Both chapters need five stars and the test collects none. The card stays undecided because
    // its routine leaves early for the barbershop, whatever the star count.
    auto* card = MakeEntry<MenuChapterCard>(MakeChapter(ChapterId::Barbershop, 5));
    auto* portal = MakeEntry<Zib::Corvella::MenuPortal>(MakeChapter(ChapterId::DreadCabin, 5));
    Ready();
    Frames(3);
    EXPECT_EQ(card->CurrentState(), State::None);
    EXPECT_EQ(portal->CurrentState(), State::None);
}

}  // namespace
}  // namespace Game::test
