/*
 * Tests the registry's grow-mask redraw counting, its shared stem list and its hair ray. The
 * fixture supplies the registry, stems and a captured log, and Frames() lets pending redraws
 * happen. Redraws are checked against a count taken beforehand, so the fixture's own redraws do
 * not matter.
 */
#include "dreads/stem/DreadRegistry.h"

#include <gtest/gtest.h>

#include "dreads/stem/DreadStemTestScene.h"
#include "dreads/tools/DreadGrowSurface.h"
#include "engine/physics/BoxCollider.h"

namespace Game {
namespace {

using engine::Vector3;

class DreadRegistryTest : public test::DreadStemFixture {};

TEST_F(DreadRegistryTest, StemsComingOrGoingRedrawTheGrowMaskOnceAfterTheFrame) {
    Frames();
    // Taken after a first run of frames, so redraws left over from the setup are already counted.
    const int before = registry->GrowMaskRedrawCount();
    DreadStem* a = MakeStem(Vector3(0, 1, 0));
    MakeStem(Vector3(0.1f, 1, 0));
    EXPECT_TRUE(registry->IsDreadGrowMaskDirty());
    Frames();
    EXPECT_EQ(registry->GrowMaskRedrawCount(), before + 1) << "two stems in one frame: one redraw";
    EXPECT_EQ(registry->Stems().size(), 2u);
    Frames();
    EXPECT_EQ(registry->GrowMaskRedrawCount(), before + 1);

    auto* surface = engine::GameObject::Create("Scalp");
    surface->AddComponent<DreadGrowSurface>();
    registry->RegisterCollider(nullptr);
    registry->DeregisterCollider(nullptr);
    EXPECT_FALSE(registry->IsDreadGrowMaskDirty()) << "grow surfaces and colliders leave the mask alone";
    EXPECT_EQ(registry->GrowSurfaces().size(), 1u);

    // Disabling goes through DreadStem::OnDisabled, which deregisters the stem and so marks the
    // mask dirty again.
    a->SetEnabled(false);
    Frames();
    EXPECT_EQ(registry->GrowMaskRedrawCount(), before + 2);
    EXPECT_EQ(registry->Stems().size(), 1u);
}

TEST_F(DreadRegistryTest, CollectingACharactersDreadsReusesOneList) {
    auto* first = reinterpret_cast<DreadCharacter*>(0x10);  // only compared, never used
    auto* second = reinterpret_cast<DreadCharacter*>(0x20);
    DreadStem* a = MakeStem(Vector3(0, 1, 0));
    DreadStem* b = MakeStem(Vector3(0.1f, 1, 0));
    DreadStem* c = MakeStem(Vector3(0.2f, 1, 0));
    a->Init(first);
    b->Init(second);
    c->Init(first);
    // This is a reference to the shared list, so it must be checked before the second call
    // replaces its contents.
    const auto& one = DreadRegistry::CollectCharacterDreads(first);
    EXPECT_EQ(one, (std::vector<DreadStem*>{a, c}));
    const auto& two = DreadRegistry::CollectCharacterDreads(second);
    EXPECT_EQ(&one, &two);
    EXPECT_EQ(two, (std::vector<DreadStem*>{b}));
}

TEST_F(DreadRegistryTest, HairReadingMissesKeepWhiteAndZeroAndAHitWithoutAPaintableModelIsAMissLoggedOnce) {
    engine::Color color(0, 0, 0, 0);
    float height = 5.0f;
    EXPECT_FALSE(registry->ReadHairValues(Vector3(0, 0, 0), Vector3::Up(), color, height));
    EXPECT_EQ(color, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(height, 0.0f);

    auto* head = engine::GameObject::Create("Head");
    // With the point at y = 0.12 the ray runs from 0.22 down to 0.02 and crosses the top at 0.1.
    // With the point at 0.5 it covers only 0.6 to 0.4.
    head->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 0.2f, 1));  // top at y = 0.1
    Frames();
    // Starting 0.1 outside the top: the ray reaches the box, which has no paintable model (a chair, a hand...).
    Logs().Clear();
    for (int frame = 0; frame < 3; ++frame) {
        // Reset on each pass, so the white seen below must come from this call and not from an
        // earlier one.
        color = engine::Color(0, 0, 0, 0);
        EXPECT_FALSE(registry->ReadHairValues(Vector3(0, 0.12f, 0), Vector3::Up(), color, height));
        EXPECT_EQ(color, engine::Color(1, 1, 1, 1));
    }
    EXPECT_TRUE(Logs().Contains(engine::LogType::Error, "Cannot find the paintable model of the Head hit target."));
    EXPECT_EQ(Logs().Count(engine::LogType::Error), 1u) << "once per collider";
    // Starting beyond reach misses.
    EXPECT_FALSE(registry->ReadHairValues(Vector3(0, 0.5f, 0), Vector3::Up(), color, height));
}

}  // namespace
}  // namespace Game
