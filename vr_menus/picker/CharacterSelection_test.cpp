/*
 * Tests the customer picker against a small scene built in code: a customer template, a card
 * template with its own preview camera, and a teleport start point that the cards are placed
 * around. Each test feeds generated customers to the picker and then checks the cards' placement,
 * their reuse, the spread of skin indices or the refusal of a pick. The fixture's constructor
 * registers the component types before it builds any objects from them, and both templates are
 * inactive so that only their copies take part.
 */
#include "vr_menus/picker/CharacterSelection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/customers/CustomerComponents.h"
#include "core/customers/StandingCharacter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/MenuTestScene.h"

namespace Game::test {
namespace {

using engine::Vector3;

class CharacterSelectionTest : public MenuSceneFixture {
protected:
    CharacterSelectionTest() {
        RegisterCustomerComponents(GetEngine());
        Voq::RegisterVrFrameworkComponents();
        RegisterVrMenusComponents();
        engine::ConstructionScope scope;
        customerTemplate = engine::GameObject::Create("CustomerTemplate");
        customerTemplate->AddComponent<StandingCharacter>();
        customerTemplate->SetActive(false);

        auto* card = engine::GameObject::Create("CardTemplate");
        card->AddComponent<CharacterSelectionPanel>()->clickZone = card->AddComponent<Voq::PointerEvents>();
        auto* cameraObject = engine::GameObject::Create("PreviewCamera", card->GetTransform());
        cameraObject->AddComponent<CharacterPreviewCamera>()->cam = cameraObject->AddComponent<engine::Camera>();
        cardTemplate = card->GetComponent<CharacterSelectionPanel>();
        card->SetActive(false);

        auto* start = engine::GameObject::Create("Start");
        // The start is away from the origin, so cards placed around the origin instead of the
        // start would fail the distance check.
        start->GetTransform()->SetPosition(Vector3(1, 0, 1));
        auto* destination = start->AddComponent<PlayerTeleportDestination>();
        destination->DestinationTransform = start->GetTransform();
        engine::GameObject::Create("Teleportation")->AddComponent<PlayerTeleportation>()->playerTeleportAtBeginning =
                destination;

        picker = engine::GameObject::Create("Picker")->AddComponent<CharacterSelection>();
        picker->characterSelectionPanelTemplate = cardTemplate;
    }
    // Builds fresh Character objects on each call, all sharing one standing template and named by
    // index, such as Customer0 and Customer1.
    std::vector<std::shared_ptr<Character>> Customers(int n) {
        std::vector<std::shared_ptr<Character>> list;
        for (int i = 0; i < n; ++i) {
            auto c = std::make_shared<Character>();
            c->characterName = "Customer" + std::to_string(i);
            c->standingCharacterTattoo = customerTemplate;
            list.push_back(c);
        }
        return list;
    }
    // Counts the preview customers, inactive ones included, and leaves out the template, which the
    // search would otherwise find too.
    int Previews() const {
        int n = 0;
        for (auto* s : engine::Object::FindObjectsOfType<StandingCharacter>(true))
            if (s->GetGameObject() != customerTemplate) ++n;
        return n;
    }

    engine::GameObject* customerTemplate = nullptr;
    CharacterSelectionPanel* cardTemplate = nullptr;
    CharacterSelection* picker = nullptr;
};

TEST_F(CharacterSelectionTest, ThreeCustomersStandOnAFanAroundTheStart) {
    picker->ShowCharactersPanels(Customers(3));
    Frames();
    ASSERT_EQ(picker->activePanels.size(), 3u);
    // Three cards are 32 degrees apart and centred on zero. At radius 1.2, an outer card lies
    // about 0.64 to the side and 1.02 ahead of the start.
    const float yaws[] = {-32.0f, 0.0f, 32.0f};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* t = picker->activePanels[static_cast<std::size_t>(i)]->GetTransform();
        // Taking the card's own height as the reference makes the offset purely horizontal, so
        // card height cannot affect the radius or the angle.
        const Vector3 offset = t->Position() - Vector3(1, t->Position().y, 1);
        EXPECT_NEAR(offset.Magnitude(), 1.2f, 1e-4f) << i;
        const float yaw = std::atan2(offset.x, offset.z) * 180.0f / 3.14159265f;
        // Yaw is measured from the z axis, hence x before z in atan2. Magnitudes are compared, so
        // either end of the fan may hold the first card.
        EXPECT_NEAR(std::abs(yaw), std::abs(yaws[i]), 1e-3f) << i;
        EXPECT_NEAR(Vector3::Dot(t->Forward(), offset.Normalized()), 1.0f, 1e-4f) << "it faces away from the start";
        EXPECT_EQ(t->GetGameObject()->Name(), "CharacterSelectionPanel-Customer" + std::to_string(i));
    }
}

TEST_F(CharacterSelectionTest, ShowingTwiceReusesTheCardsWithoutKeepingOldPreviews) {
    // The second round passes new Character objects, so the cards must be reused even though the
    // customers are not the same instances.
    for (int round = 0; round < 2; ++round) {
        picker->HideAllPanels();
        picker->ShowCharactersPanels(Customers(2));
        Frames();
    }
    EXPECT_EQ(picker->existingPanels.size(), 2u);
    EXPECT_EQ(Previews(), 2) << "one preview customer per card";
    picker->CleanupCharactersPanels();
    Frames();
    // Cleanup removes the previews and releases the textures, but the cards themselves remain and
    // can still be inspected.
    EXPECT_EQ(Previews(), 0);
    for (const auto& card : picker->activePanels) EXPECT_EQ(card->PreviewTexture(), nullptr);
}

TEST_F(CharacterSelectionTest, EightCardsGetEachSkinIndexTwice) {
    std::vector<int> drawn;
    // Eight draws over four indices must use each one exactly twice; sorting removes the draw
    // order, which is free to vary.
    for (int i = 0; i < 8; ++i) drawn.push_back(picker->GetRandomSkinColorIndex());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
}

TEST_F(CharacterSelectionTest, APickWithoutTheCreativeModeIsRefusedWithAnError) {
    picker->ShowCharactersPanels(Customers(1));
    Voq::PointerEvents* zone = picker->activePanels[0]->clickZone.Get();
    ASSERT_NE(zone, nullptr);
    // The copied card must refer to its own click zone; a reference still pointing at the
    // template's zone would send the click to the wrong object.
    ASSERT_EQ(zone->GetGameObject(), picker->activePanels[0]->GetGameObject());
    engine::PointerEventData data;
    // The click is delivered straight to the zone, so the test needs no ray or pointer. No
    // creative mode was set up, which is the case being tested.
    zone->OnPointerClick(data);
    EXPECT_TRUE(Logs().Contains("Creative Mode is not running"));
}

}  // namespace
}  // namespace Game::test
