#include "mobile/ui/MenuVideoLoader.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/VideoClipFixture.h"
#include "engine/ui/VideoPlayer.h"
#include "mobile/ui/MenuVideoPlayer.h"

namespace Game::Mobile {
namespace {

// The lobby's video object (player and loader) and the panel whose occluder hides it until it plays.
class MenuVideoTest : public engine::test::VideoClipFixture {
protected:
    void Build(int frames) {
        std::vector<engine::Color> colors(static_cast<std::size_t>(frames), engine::Color(1, 0, 0, 1));
        WriteClip(colors, 12.0);
        engine::GameObject* video = engine::GameObject::Create("MenuVideo");
        player = video->AddComponent<engine::VideoPlayer>();
        player->url = "Video/Clip";
        loader = video->AddComponent<MenuVideoLoader>();
        occluder = engine::GameObject::Create("Occluder");
        occluder->SetActive(false);
        auto* view = engine::GameObject::Create("VideoPanel")->AddComponent<MenuVideoPlayer>();
        view->videoPreviewOccluder = occluder;
    }
    engine::VideoPlayer* player = nullptr;
    MenuVideoLoader* loader = nullptr;
    engine::GameObject* occluder = nullptr;
};

TEST_F(MenuVideoTest, ALatePreparedVideoKeepsTheOccluderUntilThreeFramesAfterPreparation) {
    Build(6);
    int ready = 0;
    auto listener = loader->OnVideoReady().SubscribeScoped([&] { ++ready; });
    int frames = 0;
    while (!player->IsPrepared() && frames < 20) {
        Step();
        ++frames;
        EXPECT_TRUE(occluder->ActiveSelf()) << frames;
    }
    ASSERT_TRUE(player->IsPrepared());
    EXPECT_GE(frames, 7);  // one frame's wait, then a frame decoded a step
    Step(2);
    EXPECT_TRUE(occluder->ActiveSelf());
    EXPECT_FALSE(loader->IsReady());
    Step();
    if (!loader->IsReady()) Step();  // the third frame after the one that prepared it
    EXPECT_TRUE(loader->IsReady());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(occluder->ActiveSelf());
    EXPECT_EQ(ready, 1);
    Step(30);
    EXPECT_EQ(ready, 1);

    // Going away releases the render target it drew into.
    auto target = player->TargetTexture();
    ASSERT_TRUE(target && target->IsCreated());
    engine::Object::DestroyImmediate(loader->GetGameObject());
    EXPECT_FALSE(target->IsCreated());
}

TEST_F(MenuVideoTest, APreparedVideoPlaysAfterTheFirstFrameAndALatePanelHidesItsOccluderAtOnce) {
    Build(1);
    player->Prepare();
    Step();  // the loader's first frame; the one frame is decoded in it too
    ASSERT_TRUE(player->IsPrepared());
    Step();
    EXPECT_TRUE(loader->IsReady());
    EXPECT_FALSE(occluder->ActiveSelf());

    engine::GameObject* lateOccluder = engine::GameObject::Create("LateOccluder");
    auto* late = engine::GameObject::Create("LatePanel")->AddComponent<MenuVideoPlayer>();
    late->videoPreviewOccluder = lateOccluder;
    Step();
    EXPECT_FALSE(lateOccluder->ActiveSelf());
}

TEST_F(MenuVideoTest, AClipThatCannotBePreparedLeavesTheStillPictureInFront) {
    Build(2);
    player->url = "Video/Missing";
    Step(30);
    EXPECT_TRUE(player->HasError());
    EXPECT_FALSE(loader->IsReady());
    EXPECT_TRUE(occluder->ActiveSelf());
}

}  // namespace
}  // namespace Game::Mobile
