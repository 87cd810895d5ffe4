/*
 * Plays tiny clips of plain colours, written to a content folder of their own, and tells from the
 * colour in the target texture which frame was drawn. Time moves only through Step, so each
 * expected frame follows from the number of steps. The second test feeds in broken clips and
 * checks that each one fails with its own message, logs it and stays failed.
 */
#include "engine/ui/VideoPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/VideoClipFixture.h"

namespace engine {
namespace {

const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1);

class VideoPlayerTest : public test::VideoClipFixture {
protected:
    VideoPlayer* MakePlayer(const std::string& url = "Video/Clip") {
        GameObject* go = GameObject::Create("Video");
        image = go->AddComponent<RawImage>();
        VideoPlayer* player = go->AddComponent<VideoPlayer>();
        player->url = url;
        player->targetImage = image;
        return player;
    }
    // Reads a pixel inside the 4 x 2 picture. The player must already have a target texture.
    static Color Shown(const VideoPlayer& player) { return player.TargetTexture()->CpuPixels().GetClamped(1, 1); }
    // Alpha is not compared. The margin of 0.02 is about five steps of an 8-bit channel, far less
    // than the distance between the test colours.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    }
    RawImage* image = nullptr;
};

TEST_F(VideoPlayerTest, PreparesAFrameAStepThenShowsTheFrameOfThePlayTimeAndLoops) {
    WriteClip({kRed, kGreen, kBlue}, 10.0);  // 0.1 s a frame: three steps of 1/30 s each
    VideoPlayer* player = MakePlayer();
    player->Play();  // prepares first
    EXPECT_TRUE(player->IsPreparing());
    // Three images take three steps, so after two the clip is still one short. The third step
    // decodes the last image and starts playing at time 0.
    Step(2);
    EXPECT_FALSE(player->IsPrepared());
    Step();
    ASSERT_TRUE(player->IsPrepared());
    ASSERT_TRUE(player->IsPlaying());
    ASSERT_TRUE(player->TargetTexture());
    EXPECT_EQ(player->TargetTexture()->Width(), 4);
    EXPECT_EQ(image->GetTexture(), player->TargetTexture());
    EXPECT_EQ(player->Frame(), 0);
    EXPECT_TRUE(Near(Shown(*player), kRed));

    struct Expect {
        int steps;
        int frame;
        Color color;
    };
    // The steps add up over the rows: 3 make 0.1 s, 6 make 0.2 s, and 9 reach the clip's length of
    // 0.3 s and wrap to frame 0. After 13 the time is 0.433 s, which wraps to 0.133 s, frame 1.
    for (const Expect e : {Expect{3, 1, kGreen}, Expect{3, 2, kBlue}, Expect{3, 0, kRed}, Expect{4, 1, kGreen}}) {
        Step(e.steps);
        EXPECT_EQ(player->Frame(), e.frame);
        EXPECT_TRUE(Near(Shown(*player), e.color)) << e.frame;
    }

    // Not looping: it stops on the last frame.
    player->Stop();
    player->isLooping = false;
    player->Play();
    // About 0.67 s, more than twice the clip's length, so a player that still looped would not
    // have stopped.
    Step(20);
    EXPECT_EQ(player->Frame(), 2);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, AClipThatCannotBeReadFailsOnceAndNeverPrepares) {
    // Two sizes, 2 x 2 and 4 x 2, for the case whose frames do not match.
    WriteFrame("Video/Small.png", kRed, 2, 2);
    WriteFrame("Video/Big.png", kRed, 4, 2);
    WriteText("Video/Junk.png", "not an image");
    struct Case {
        const char* description;
        const char* error;
    };
    // A null description writes no file at all. The rows with two images fail only at the second,
    // after one good decode.
    const Case cases[] = {
            {nullptr, "the clip description is missing"},
            {"{\"frameRate\": ", "is not JSON"},
            {"{\"frameRate\": 0, \"frames\": [\"Video/Small.png\"]}", "positive frameRate"},
            {"{\"frameRate\": 10, \"frames\": []}", "non-empty list of frames"},
            {"{\"frameRate\": 10, \"frames\": [3]}", "image resource name"},
            {"{\"frameRate\": 10, \"frames\": [\"Video/Small.png\", \"Video/None.png\"]}", "missing or not an image"},
            {"{\"frameRate\": 10, \"frames\": [\"Video/Junk.png\"]}", "missing or not an image"},
            {"{\"frameRate\": 10, \"frames\": [\"Video/Small.png\", \"Video/Big.png\"]}", "differs in size"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string url = "Video/Case" + std::to_string(n++);
        if (c.description) WriteText(url + ".json", c.description);
        VideoPlayer* player = MakePlayer(url);
        // The log gathers the errors of all cases, so only the growth from here on belongs to this
        // one. Earlier players are neither preparing nor playing, and add nothing.
        const std::size_t errorsBefore = Logs().Count(LogType::Error);
        player->Play();
        // No case has more than two images, so four steps are enough to reach a failure during
        // decoding.
        Step(4);
        player->Prepare();  // asking again changes nothing
        Step();
        EXPECT_TRUE(player->HasError()) << url;
        EXPECT_NE(player->Error().find(c.error), std::string::npos) << url << ": " << player->Error();
        EXPECT_FALSE(player->IsPrepared()) << url;
        EXPECT_FALSE(player->IsPlaying()) << url;
        // One error of its own (a missing resource also gets the loader's line).
        EXPECT_LE(Logs().Count(LogType::Error) - errorsBefore, 2u) << url;
        EXPECT_TRUE(Logs().Contains(LogType::Error, "VideoPlayer \"" + url + "\": " + player->Error())) << url;
    }
}

}  // namespace
}  // namespace engine
