/*
 * Exercises the brief and the parts around it: texture slots and picture ownership, a grab that is
 * refused, the fallback flight path, the switch between frames and the trigger that opens the
 * background sphere. Each test builds its objects in code and calls the methods directly, then
 * reads the outcome from materials, active flags, parents, log counts or the animator's trigger
 * log.
 */
#include "core/customers/Clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "core/session/BackgroundSphere.h"
#include "core/customers/PictureFrameTrigger.h"
#include "core/customers/PictureFrames.h"
#include "core/customers/PositionLerper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

class ClipboardTest : public engine::test::EngineFixture {};

// Five pictures meet four slots: indexes 0 to 3 are filled, the fifth costs one warning, and
// asking for the property of index 4 throws. The second half sets the same frame up again to check
// what is released and what is rebuilt.
TEST_F(ClipboardTest, FourPicturesGetFourSlotsAndMoreAreLoggedNotShown) {
    auto* object = engine::GameObject::Create("Pictures");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    // Kept in a variable so that the frame's private copy can be told apart from the material the
    // renderer began with.
    renderer->SetSharedMaterial(shared);
    auto* frame = object->AddComponent<MultipleImagesPictureFrame>();
    frame->targetImageRenderer = renderer;
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < 5; ++i) pictures.push_back(std::make_shared<engine::Texture2D>(2, 2));
    frame->Setup(pictures);
    ASSERT_NE(frame->GetMaterial(), shared);  // a private copy
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame->GetMaterial()->GetTexture(MultipleImagesPictureFrame::GetMainTexProperty(i)), pictures[i])
                << i;
    EXPECT_EQ(Logs().Count(engine::LogType::Warning), 1u);
    EXPECT_THROW(MultipleImagesPictureFrame::GetMainTexProperty(4), std::out_of_range);
    // Set up again with fewer pictures: a live copy of the renderer's own material, without the earlier pictures.
    const auto first = frame->GetMaterial();
    auto again = std::make_shared<engine::Texture2D>(2, 2);
    frame->Setup({again});
    // The test's own reference keeps the old copy readable; being destroyed is a state of the
    // object here, not the end of its memory.
    EXPECT_TRUE(first->IsDestroyed());
    ASSERT_NE(frame->GetMaterial(), shared);
    EXPECT_FALSE(frame->GetMaterial()->IsDestroyed());
    EXPECT_EQ(renderer->SharedMaterial(), frame->GetMaterial());
    EXPECT_EQ(frame->GetMaterial()->GetTexture(MultipleImagesPictureFrame::GetMainTexProperty(0)), again);
    // The first Setup filled this slot, so null shows that nothing was carried over into the new
    // copy.
    EXPECT_EQ(frame->GetMaterial()->GetTexture(MultipleImagesPictureFrame::GetMainTexProperty(1)), nullptr);
    EXPECT_EQ(frame->GetMaterial()->GetInt(MultipleImagesPictureFrame::PictureCountProperty), 1);
    // Covers all five pictures, including the fifth that never reached a slot: the frame owns
    // whatever Setup is handed, shown or not.
    for (auto& picture : pictures) EXPECT_TRUE(picture->IsDestroyed()) << "owned, and no longer kept";
    // Swapped for the one picture still alive, so the last loop tests destruction along with the
    // object and not the earlier release.
    pictures = {again};
    // The frame owns its pictures and destroys them with itself.
    engine::Object::Destroy(object);
    // A step passes before the check, which gives the destruction a frame to run.
    Step();
    for (auto& picture : pictures) EXPECT_TRUE(picture->IsDestroyed());
}

TEST_F(ClipboardTest, AGrabThatCannotStartTheSessionLeavesTheBriefAsItIs) {
    auto* customer = engine::GameObject::Create("Customer");
    // Placed under the customer so that an Unparent call would show as a changed parent.
    auto* object = engine::GameObject::Create("Clipboard", customer->GetTransform());
    auto* lerper = object->AddComponent<PositionLerper>();
    auto* clipboard = object->AddComponent<Clipboard>();
    clipboard->Init();
    EXPECT_FALSE(object->ActiveSelf());
    // CanStartGame refuses, so TryToStartGame returns before its first change. The checks below
    // match what it would otherwise have done, in order: unsubscribe, start the flight and leave
    // the parent.
    clipboard->OnGrab();  // no session manager: nothing happens
    EXPECT_TRUE(clipboard->IsSubscribed());
    EXPECT_TRUE(lerper->CanLerp());
    EXPECT_EQ(object->GetTransform()->Parent(), customer->GetTransform());
}

TEST_F(ClipboardTest, WithoutAStandingCustomerTheFlightIsStraightAndARigidBodyIsNotRequired) {
    auto* object = engine::GameObject::Create("Clipboard");
    auto* lerper = object->AddComponent<PositionLerper>();
    // With no standing customer in the scene the path is just its two end points, with no points
    // between them.
    const auto path = lerper->CreateClipboardTrajectory({0, 1, 0}, {2, 1, 0});
    EXPECT_EQ(path, (std::vector<engine::Vector3>{{0, 1, 0}, {2, 1, 0}}));
    // The object was given no rigid body; the cleanup must get by with a single warning.
    lerper->CleanupGrabbable();
    EXPECT_EQ(Logs().Count(engine::LogType::Warning), 1u);
}

TEST_F(ClipboardTest, EachBriefShowsExactlyItsFrameAndTheTattooFrameCarriesTheDesign) {
    auto* object = engine::GameObject::Create("Clipboard");
    auto* clipboard = object->AddComponent<Clipboard>();
    auto* single =
            engine::GameObject::Create("Single", object->GetTransform())->AddComponent<SingleImagePictureFrame>();
    auto* tattooObject = engine::GameObject::Create("Tattoo", object->GetTransform());
    auto* tattoo = tattooObject->AddComponent<TattooImagePictureFrame>();
    tattoo->tattooRenderer =
            engine::GameObject::Create("Design", tattooObject->GetTransform())->AddComponent<engine::SpriteRenderer>();
    auto* multiple =
            engine::GameObject::Create("Multiple", object->GetTransform())->AddComponent<MultipleImagesPictureFrame>();
    clipboard->singleImagePictureFrame = single;
    clipboard->tattooImagePictureFrame = tattoo;
    clipboard->multipleImagesPictureFrame = multiple;
    EXPECT_EQ(clipboard->AllPictureFrames(), (std::array<BaseImagePictureFrame*, 3>{single, tattoo, multiple}));
    // Reads each frame's own active flag, in the order single, tattoo, multiple.
    auto visible = [&] {
        std::vector<bool> shown;
        for (auto* frame : clipboard->AllPictureFrames()) shown.push_back(frame->GetGameObject()->ActiveSelf());
        return shown;
    };

    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    auto design = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 2, 2));
    // Passing a sprite selects the tattoo overload; the colour is left to its default.
    clipboard->SetResultTextures({std::make_shared<engine::Texture2D>(2, 2)}, design);
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(tattoo->tattooRenderer->GetSprite(), design);
    EXPECT_EQ(tattoo->TargetImages().size(), 1u);
    // Without a sprite even a lone picture goes to the multiple-picture frame, and showing that
    // frame must hide the tattoo frame again.
    clipboard->SetResultTextures({std::make_shared<engine::Texture2D>(2, 2)});
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, true}));
    // Neither SetResultTextures overload shows the single frame, so the test asks for it directly.
    clipboard->ShowPictureFrame(single);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
}

TEST_F(ClipboardTest, ThePictureFrameSpotOpensTheSphereOnlyForTheBrief) {
    auto* sphereObject = engine::GameObject::Create("BackgroundSphere");
    auto* animator = sphereObject->AddComponent<engine::Animator>();
    sphereObject->AddComponent<BackgroundSphere>();
    auto* spot = engine::GameObject::Create("PictureFrameSpot")->AddComponent<PictureFrameTrigger>();
    auto* brief = engine::GameObject::Create("Clipboard");
    brief->SetTag(PictureFrameTrigger::PictureTag);
    auto* passerBy = engine::GameObject::Create("Scissors");
    // Counts the hide triggers in the animator's log, so a trigger fired twice would be noticed as
    // well as one that is missing.
    auto hides = [&] {
        const auto& log = animator->TriggerLog();
        return std::count(log.begin(), log.end(), std::string(BackgroundSphere::HideTrigger));
    };
    // The scissors carry no picture tag, so their entry must leave the count at zero.
    // OnTriggerEnter is called by hand, so no physics step is involved.
    spot->OnTriggerEnter(*passerBy->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(hides(), 0);
    spot->OnTriggerEnter(*brief->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(hides(), 1);
}

}  // namespace
}  // namespace Game
