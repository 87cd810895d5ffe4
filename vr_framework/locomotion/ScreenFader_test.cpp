/*
 * Checks the fader on a camera object in the locomotion test rig, advancing frames and comparing
 * the opacity with hand-computed values. The expected steps rest on a frame of 1/60 second, so
 * speed 6 changes the opacity by 0.1 per frame. The fixture starts each test with a clear, hidden
 * quad.
 */
#include "vr_framework/locomotion/ScreenFader.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "vr_framework/locomotion/LocomotionTestRig.h"

namespace Voq::test {
namespace {

class ScreenFaderTest : public LocomotionRigFixture {
protected:
    ScreenFaderTest() {
        head = engine::GameObject::Create("Head");
        head->SetTag("MainCamera");
        head->AddComponent<engine::Camera>();
        fader = head->AddComponent<ScreenFader>();
        fader->updateImageAlpha(0.0f);  // the quad is built opaque, for the first scene load to clear
    }
    /// Opacity after each of n frames.
    std::vector<float> Alphas(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            Frames();
            out.push_back(fader->CurrentAlpha());
        }
        return out;
    }
    static void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
        // A size mismatch leaves this helper at once, before the loop could index past the end of
        // want.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "frame " << i;
    }

    engine::GameObject* head = nullptr;
    ScreenFader* fader = nullptr;
};

TEST_F(ScreenFaderTest, BuildsAQuadJustInFrontOfTheMainCamera) {
    engine::GameObject* quad = fader->FadeObject();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->Name(), "ScreenFader");
    EXPECT_EQ(quad->GetTransform()->Parent(), head->GetTransform());
    EXPECT_NEAR(quad->GetTransform()->LocalPosition().z, 0.03f, 1e-6);
    EXPECT_EQ(quad->GetComponent<engine::Canvas>()->GetRenderMode(), engine::RenderMode::WorldSpace);
    EXPECT_EQ(quad->GetComponent<engine::Canvas>()->SortingOrder(), 100);
    fader->updateImageAlpha(0.3f);
    EXPECT_TRUE(quad->ActiveSelf());
    fader->updateImageAlpha(0.0f);
    EXPECT_FALSE(quad->ActiveSelf());
}

TEST_F(ScreenFaderTest, FadesUpAtTheInSpeedAndDownAtTheOutSpeed) {
    fader->FadeInSpeed = 6.0f;
    fader->FadeOutSpeed = 3.0f;
    Frames();
    fader->SetFadeLevel(0.5f);  // 0.1 per frame; the first step runs at once
    // The request itself already moves 0 to 0.1, so the first frame ends at 0.2. The target is
    // reached on the fourth frame, and the extra entries give the routine time to finish its
    // closing wait.
    ExpectNear(Alphas(6), {0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(fader->IsFading());
    fader->SetFadeLevel(0.2f);  // 0.05 per frame
    // The same pattern downwards: the request takes 0.5 to 0.45 and the first frame ends at 0.4.
    ExpectNear(Alphas(7), {0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.2f, 0.2f});
    EXPECT_FALSE(fader->IsFading());
    fader->DoFadeOut();
    Frames(10);
    EXPECT_EQ(fader->CurrentAlpha(), 0.0f);
    EXPECT_FALSE(fader->FadeObject()->ActiveSelf());
}

TEST_F(ScreenFaderTest, AFadeToTheCurrentOpacityEndsAfterOneFrame) {
    fader->updateImageAlpha(0.4f);
    fader->SetFadeLevel(0.4f);
    // The stepping loop is skipped here, so the closing wait alone keeps the fade running.
    EXPECT_TRUE(fader->IsFading());
    Frames();
    EXPECT_FALSE(fader->IsFading());
    EXPECT_FLOAT_EQ(fader->CurrentAlpha(), 0.4f);
}

TEST_F(ScreenFaderTest, ANewRequestStopsTheRunningFade) {
    Frames();
    fader->DoFadeIn();
    Frames(2);
    // One step at the request and two more frames bring the opacity to about 0.3, strictly between
    // the ends.
    const float midway = fader->CurrentAlpha();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    fader->DoFadeOut();
    // Twenty frames are ample for the way down. A fade-in still running would pull against it and
    // keep the opacity above 0.
    Frames(20);
    EXPECT_EQ(fader->CurrentAlpha(), 0.0f);
}

TEST_F(ScreenFaderTest, SceneLoadStartsOpaqueAndClearsAfterTheDelay) {
    fader->FadeColor.a = 0.8f;
    // Raising the event by hand exercises the subscription without loading a scene.
    engine::SceneManager::OnSceneLoaded().Invoke(nullptr, engine::LoadSceneMode::Single);
    EXPECT_FLOAT_EQ(fader->CurrentAlpha(), 0.8f);
    Frames(55);  // under a second
    EXPECT_FLOAT_EQ(fader->CurrentAlpha(), 0.8f);
    // That makes 75 frames, or 1.25 seconds: the one-second delay plus about eight steps of 0.1
    // from 0.8 down to 0.
    Frames(20);
    EXPECT_EQ(fader->CurrentAlpha(), 0.0f);

    fader->FadeOnSceneLoaded = false;
    engine::SceneManager::OnSceneLoaded().Invoke(nullptr, engine::LoadSceneMode::Single);
    EXPECT_EQ(fader->CurrentAlpha(), 0.0f);
}

TEST_F(ScreenFaderTest, ASecondFaderWhereTheQuadIsRemovesOnlyItself) {
    engine::Ref<ScreenFader> second = head->AddComponent<ScreenFader>();
    Frames();
    // The Ref reads as empty once its component is destroyed, while the camera and the first fader
    // must survive.
    EXPECT_FALSE(second);
    ASSERT_NE(head->GetComponent<engine::Camera>(), nullptr);
    EXPECT_EQ(head->GetComponent<ScreenFader>(), fader);
    EXPECT_EQ(head->GetComponentsInChildren<engine::Canvas>(true).size(), 1u);
}

}  // namespace
}  // namespace Voq::test
