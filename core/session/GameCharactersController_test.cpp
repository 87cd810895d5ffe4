/*
 * Checks how the customers controller passes dreads, dread colours and tattoo designs between the
 * sitting customer, the standing customer, the expected result and the brief. The tests build
 * customers by hand, call the controller directly without a GameManager, and read the outcome from
 * a recording dread rig or from the result and picture frame that the call changed. The controller
 * under test has no spawn locations, so nothing here depends on where customers stand.
 */
#include "core/session/GameCharactersController.h"

#include <gtest/gtest.h>

#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "core/customers/Clipboard.h"
#include "core/customers/DreadCharacterTestDouble.h"
#include "core/customers/PictureFrames.h"
#include "core/customers/SittingCharacter.h"
#include "core/customers/StandingCharacter.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace Game {
namespace {

using engine::test::TempDir;

using Calls = std::vector<std::string>;

// The controller takes its host as a MonoBehaviour reference, and GameManager fills that role in
// the game. An empty component is enough here.
class Host final : public engine::MonoBehaviour {};

class GameCharactersControllerTest : public engine::test::EngineFixture {
protected:
    // With a null rig the customer keeps its default hasNoDreadSetup and gets no dread child.
    // Otherwise the recording rig is created as a child and handed back through the pointer.
    template <class T>
    T* MakeCustomer(const char* name, test::RecordingDreadCharacter** rig) {
        auto* customer = engine::GameObject::Create(name)->template AddComponent<T>();
        if (rig) {
            // The flag and the child rig are both in place before Initialize runs, so a look-up
            // made there can find them.
            customer->hasNoDreadSetup = false;
            *rig = engine::GameObject::Create("Dreads", customer->GetTransform())
                           ->template AddComponent<test::RecordingDreadCharacter>();
        }
        customer->Initialize();
        return customer;
    }

    Host* host = engine::GameObject::Create("Manager")->AddComponent<Host>();
    // Must stay below host: members are initialised in declaration order, and the controller's
    // initialiser dereferences that pointer.
    GameCharactersController controller{*host, nullptr, nullptr};
};

TEST_F(GameCharactersControllerTest, TheWorkedDreadsBecomeTheStandingCustomersPreview) {
    test::RecordingDreadCharacter *from = nullptr, *to = nullptr;
    auto* sitting = MakeCustomer<SittingCharacter>("Sitting", &from);
    auto* standing = MakeCustomer<StandingCharacter>("Standing", &to);

    controller.TransferCharacterDreads(*sitting, *standing);
    EXPECT_EQ(to->calls, Calls{"RemovePreview"}) << "no dreads worked: no preview";

    // Only the last of three stems gets a length of its own, so finding 0.3 at index 2 shows that
    // the stems kept their data and order, not just their number.
    from->live.dreadStems.resize(3);
    from->live.dreadStems[2].expectedLength = 0.3f;
    controller.TransferCharacterDreads(*sitting, *standing);
    ASSERT_NE(to->preview, nullptr);
    ASSERT_EQ(to->preview->dreadStems.size(), 3u);
    EXPECT_EQ(to->preview->dreadStems[2].expectedLength, 0.3f);
    from->live.dreadStems.clear();
    EXPECT_EQ(to->preview->dreadStems.size(), 3u) << "a captured copy, not the live stems";

    // Tried as the source and then as the target. In the first call the target does have a rig, so
    // treating a missing source rig like an empty one would record a RemovePreview.
    auto* bare = MakeCustomer<StandingCharacter>("Bare", nullptr);
    to->calls.clear();
    controller.TransferCharacterDreads(*bare, *standing);
    controller.TransferCharacterDreads(*sitting, *bare);
    EXPECT_TRUE(to->calls.empty()) << "a customer without a dread rig takes part in nothing";
}

TEST_F(GameCharactersControllerTest, SandboxDreadColoursGoToALevelCopyAndNeverToTheAuthoredSet) {
    test::RecordingDreadCharacter* rig = nullptr;
    auto* sitting = MakeCustomer<SittingCharacter>("Sitting", &rig);
    auto authored = std::make_shared<DreadSetDataAsset>();
    authored->SetName("Dreads/Set1");
    authored->data.dreadStems.resize(2);
    Scenario scenario;
    auto result = std::make_shared<CharacterResult>();
    result->targetResult.dreads = authored;
    scenario.SetExpectedResult(result);

    controller.UpdateResultDreadColorFromHair(scenario, *sitting);
    // Read after the call through the result itself, since the controller replaces the pointer
    // stored there and leaves the authored set to its other users.
    const auto& copy = result->TargetResult().dreads;
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, authored);
    EXPECT_EQ(copy->Name(), "Dreads/Set1");
    // The colour parts are exact binary fractions, so rounding plays no part in the comparison.
    // The last stem is checked to show that the recolouring goes beyond the first.
    EXPECT_EQ(copy->data.dreadStems[1].color, engine::Color(0.5f, 0.25f, 0.125f, 1));
    EXPECT_EQ(authored->data.dreadStems[1].color, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(rig->calls, Calls{"UpdateDreadColorFromHair"});

    // An expected result without dreads: the rig is not asked for a colour, and no set is created
    // to hold one.
    Scenario plain;
    plain.SetExpectedResult(std::make_shared<CharacterResult>());
    rig->calls.clear();
    controller.UpdateResultDreadColorFromHair(plain, *sitting);
    EXPECT_TRUE(rig->calls.empty());
    EXPECT_FALSE(plain.ExpectedResult()->TargetResult().dreads);
}

TEST_F(GameCharactersControllerTest, AStartingLookWithDreadsClearsTheHairUnderTheirRoots) {
    test::RecordingDreadCharacter* rig = nullptr;
    auto* sitting = MakeCustomer<SittingCharacter>("Sitting", &rig);
    // The standing customer has no rig, so the one recorded call below can come from the sitting
    // customer's rig alone.
    auto* standing = MakeCustomer<StandingCharacter>("Standing", nullptr);
    CharacterResult result;
    controller.PrepareStartingDreadHairForStandingCharacter(*sitting, *standing, result);
    EXPECT_TRUE(rig->calls.empty());
    // The set has no stems. Its presence in the starting look is what triggers the clearing, not a
    // stem count.
    result.startingLook.dreads = std::make_shared<DreadSetDataAsset>();
    controller.PrepareStartingDreadHairForStandingCharacter(*sitting, *standing, result);
    EXPECT_EQ(rig->calls, Calls{"ClearHairOnly"});
}

TEST_F(GameCharactersControllerTest, ATattooBriefShowsTheDesignOfTheFirstExpectedStencilTheContentHas) {
    // Stencils by resource name: one the content lacks, one without a design, then the one with its design.
    TempDir content("stencils");
    engine::Texture2D design(4, 2);
    // A single red pixel in the far corner of a 4 by 2 picture identifies the design later by both
    // size and content, and would expose a flipped image.
    design.SetPixel(3, 1, engine::Color(1, 0, 0, 1));
    const auto png = design.EncodeToPNG();
    // PNG data contains zero bytes, so the view needs the explicit size instead of stopping at a
    // terminator.
    content.Write("Tattoos/RoseDesign.png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    // The sprite is named without its extension, although the picture was written as
    // RoseDesign.png.
    content.Write("Tattoos/Rose.json",
                  R"({"type": "TattooStencilPreset", "fields": {"tattooSprite": "Tattoos/RoseDesign"}})");
    content.Write("Tattoos/Plain.json", R"({"type": "TattooStencilPreset", "fields": {}})");
    engine::Resources::SetRoot(content.Path());
    // The resource root is global. Resetting it in a destructor also covers an early return from a
    // failed ASSERT, and being declared after content it runs before the folder's own destructor.
    struct RootBack {
        ~RootBack() { engine::Resources::SetRoot({}); }
    } rootBack;

    auto* sitting = MakeCustomer<SittingCharacter>("Sitting", nullptr);
    int photographed = 0, listened = 0;
    // Stands in for the picture generator: two new textures per call, with a count to show how
    // often the controller asks.
    controller.SetPhotographer([&](engine::GameObject&) {
        ++photographed;
        return std::vector<std::shared_ptr<engine::Texture>>{std::make_shared<engine::Texture2D>(2, 2),
                                                             std::make_shared<engine::Texture2D>(2, 2)};
    });
    controller.AddPictureListener([&](const auto&) { ++listened; });
    Scenario scenario;
    auto result = std::make_shared<CharacterResult>();
    // The order matters: both unusable names come before the good one, so the controller has to go
    // past them to reach a design.
    result->tattooTargetResult.expectedTattoos = {"Tattoos/Missing", "Tattoos/Plain", "Tattoos/Rose"};
    scenario.SetExpectedResult(result);
    // Builds the least a tattoo brief needs: a clipboard, a frame below it and a sprite renderer
    // for the design below the frame.
    auto brief = [&] {
        auto* object = engine::GameObject::Create("Clipboard");
        auto* clipboard = object->AddComponent<Clipboard>();
        auto* frame = engine::GameObject::Create("Tattoo", object->GetTransform());
        clipboard->tattooImagePictureFrame = frame->AddComponent<TattooImagePictureFrame>();
        clipboard->tattooImagePictureFrame->tattooRenderer =
                engine::GameObject::Create("Design", frame->GetTransform())->AddComponent<engine::SpriteRenderer>();
        return clipboard;
    };

    // The second pass shows that a name already reported as unusable does not stop the design from
    // being found again.
    for (int customer = 0; customer < 2; ++customer) {
        Clipboard* clipboard = brief();
        controller.InitializeClipboardForTattoo(*sitting, scenario, clipboard);
        TattooImagePictureFrame& frame = *clipboard->tattooImagePictureFrame;
        EXPECT_TRUE(frame.GetGameObject()->ActiveSelf());
        EXPECT_EQ(frame.TargetImages().size(), 2u);
        const auto sprite = frame.tattooRenderer->GetSprite();
        ASSERT_TRUE(sprite) << customer;
        auto* shown = dynamic_cast<engine::Texture2D*>(sprite->GetTexture().get());
        ASSERT_TRUE(shown);
        // The sprite covers the whole 4 by 2 texture, not a part of it.
        EXPECT_EQ(sprite->GetRect(), engine::Rect(0, 0, 4, 2));
        EXPECT_EQ(shown->GetPixel(3, 1), engine::Color(1, 0, 0, 1));
    }
    // One photo call per customer, with no reuse of the first customer's pictures.
    EXPECT_EQ(photographed, 2);
    EXPECT_EQ(listened, 0) << "the phone screens get no pictures of a tattoo level";
    // Each unusable name is reported once, not again for the next customer.
    EXPECT_EQ(Logs().Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(Logs().Contains(engine::LogType::Error, "\"Tattoos/Missing\" is not in the content"));
    EXPECT_TRUE(Logs().Contains(engine::LogType::Error, "\"Tattoos/Plain\" has no tattooSprite"));

    // No stencil of the list has a design: the brief still shows its pictures, without one.
    result->tattooTargetResult.expectedTattoos = {"Tattoos/Missing"};
    // A new brief has an empty renderer, so a missing sprite cannot be confused with one left from
    // the loop. The scenario shares the result pointer, so the shortened list reaches it without
    // another SetExpectedResult.
    Clipboard* clipboard = brief();
    controller.InitializeClipboardForTattoo(*sitting, scenario, clipboard);
    EXPECT_EQ(clipboard->tattooImagePictureFrame->TargetImages().size(), 2u);
    EXPECT_FALSE(clipboard->tattooImagePictureFrame->tattooRenderer->GetSprite());
}

}  // namespace
}  // namespace Game
