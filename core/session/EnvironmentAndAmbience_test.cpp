// The environment switch's sky and music, the environment globe, the colour tint and creative mode's picker.
#include <gtest/gtest.h>

#include "core/analytics/AnalyticsTestDoubles.h"
#include "core/analytics/AppAnalytics.h"
#include "core/content/Chapter.h"
#include "core/session/CreativeModeManager.h"
#include "core/session/EnvironmentFixture.h"
#include "core/session/EnvironmentSelectButtonSphere.h"
#include "core/session/EnvironmentSwitcher.h"
#include "core/session/GameManager.h"
#include "core/session/GlobalVolumeChange.h"
#include "core/session/SessionFixture.h"
#include "core/shell/GlobalManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "testing/ColorMatchers.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

// Stands in for the salon's music player. The switcher finds it by its interface, and the test
// reads back the clip list it was given and how often a new clip was asked for.
class RecordingMusic final : public engine::MonoBehaviour, public IAmbientMusicPlayer {
public:
    const Clips& BackgroundMusicClips() const override { return clips; }
    void SetBackgroundMusicClips(Clips value) override { clips = std::move(value); }
    void AssignNewClip() override { ++newClips; }
    Clips clips;
    int newClips = 0;
};

// Without a sky the descriptor keeps a null skybox, and switching to it leaves the current sky in
// place.
EnvironmentDescriptor Environment(const char* name, Clips clips, std::shared_ptr<engine::Material> sky = nullptr) {
    EnvironmentDescriptor d;
    d.name = name;
    d.backgroundMusicClips = std::move(clips);
    d.environmentSkybox = std::move(sky);
    return d;
}

class EnvironmentsTest : public test::EnvironmentFixture {};

TEST_F(EnvironmentsTest, ThreeEnvironmentsWrapAndBringTheirSkyMusicAndReport) {
    // Turns each select_environment event into one line holding its first parameter, the
    // environment's name; other events yield no text. This lets the test compare the reported
    // switches as a plain list.
    auto backend = std::make_shared<Lumbrix::Analytics::test::RecordingAnalytics>(
            [](const std::string& name, const Lumbrix::Analytics::ParamList& params) -> std::optional<std::string> {
                if (name != "select_environment") return std::nullopt;
                return params.empty() ? name : params[0]->StringValue;
            });
    Lumbrix::Analytics::AppAnalytics::SetBackendsForTests({backend});  // the hub takes them when it is made
    EnvironmentSwitcher& switcher = Switcher();
    auto clip = [](const char* name) { return engine::AudioClip::Create(name, 8, 1, 8000); };
    const Clips a{clip("a1")}, b{clip("b1"), clip("b2")}, c{clip("c1")};
    auto sky = std::make_shared<engine::Material>(nullptr, "Sky");
    switcher.environments = {Environment("a", a), Environment("b", b, sky), Environment("c", c)};
    engine::RenderSettings::SetSkybox(nullptr);  // the scene's own first environment gave it a sky at start-up
    // Created after the boot. The switcher searches again whenever it holds no player, so this one
    // is found at the first switch.
    auto* music = engine::GameObject::Create("Music")->AddComponent<RecordingMusic>();
    music->clips = a;

    ASSERT_TRUE(switcher.SwitchToEnvironment(2));
    EXPECT_EQ(music->newClips, 0);  // the music changes behind the closed sphere
    // Passes the routine's wait of one second. It also lets the routine clear its in-progress
    // flag, without which the next switch would be refused.
    StepSeconds(1.1f);
    EXPECT_EQ(music->clips, c);
    EXPECT_EQ(music->newClips, 1);
    ASSERT_TRUE(switcher.SwitchToTheNextEnvironment());  // 2 + 1 wraps to 0
    EXPECT_EQ(Stored(), 0);
    StepSeconds(1.1f);
    EXPECT_EQ(music->clips, a);
    // Neither c nor a has a sky, so the null set above is still there.
    EXPECT_EQ(engine::RenderSettings::Skybox(), nullptr);
    // -2 % 3 is -2 in C++; adding 3 gives 1, and 1 % 3 stays 1, which is environment b.
    ASSERT_TRUE(switcher.SwitchToEnvironment(-2));  // wraps to 1
    StepSeconds(1.1f);
    EXPECT_EQ(engine::RenderSettings::Skybox(), sky);
    // One line per accepted switch, in the order 2, 0, 1.
    EXPECT_EQ(backend->lines, (std::vector<std::string>{"c", "a", "b"}));

    // The same music leaves the player alone; a stored index beyond the list is wrapped before it is stored.
    const int played = music->newClips;
    // The list holds the same clip pointers that the player already has, so the switcher returns
    // before asking for a new clip.
    switcher.LoadEnvironmentBackgroundMusic(b);
    EXPECT_EQ(music->newClips, played);
    // 7 % 3 = 1, which is environment b again.
    switcher.InitSwitchToEnvironment(7);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(backend->lines.size(), 3u);  // restoring an environment is not reported
}

TEST_F(EnvironmentsTest, CreativeModeOpensThePickerAndStartsTheSessionOnAPick) {
    // Keeps every visibility call in order, so the test sees repeated or missing calls as well as
    // the last state.
    class Picker final : public engine::MonoBehaviour, public ICharacterSelection {
    public:
        void SetVisible(bool isVisible) override { shown.push_back(isVisible); }
        std::vector<bool> shown;
    };
    GameManager& manager = Boot();
    auto* creative = engine::GameObject::Create("CreativeMode")->AddComponent<CreativeModeManager>();
    auto* pickerObject = engine::GameObject::Create("Picker", creative->GetTransform());
    pickerObject->SetActive(false);  // found while hidden
    auto* picker = pickerObject->AddComponent<Picker>();
    ASSERT_TRUE(GameManager::IsCreativeMode());

    manager.SetupNewGameSession();
    EXPECT_EQ(picker->shown, std::vector<bool>{true});
    // Gives the manager a full second in which it could wrongly go on without a pick.
    StepSeconds(1.0f);
    EXPECT_EQ(manager.CurrentState(), GameManager::State::NewCustomer);  // no customer until a pick
    EXPECT_EQ(manager.GetSittingCharacter(), nullptr);

    // Goes through PickCharacter, which closes the picker and sets up the customer within the
    // call. The session state is therefore checked without stepping a frame.
    creative->AutoPickCharacter();
    EXPECT_EQ(picker->shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(manager.CurrentState(), GameManager::State::Session);
    ASSERT_TRUE(manager.CurrentScenario());
    EXPECT_NE(manager.GetSittingCharacter(), nullptr);
}

class AmbienceTest : public engine::test::EngineFixture {};

TEST_F(AmbienceTest, TheGlobeBurstsOnSelectAndSettlesAtTheSelectedSpeed) {
    auto* globe = engine::GameObject::Create("Globe")->AddComponent<EnvironmentSelectButtonSphere>();
    // OnStarted has to run first: until then the rotation speed is 0, not the idle speed.
    Step();
    EXPECT_FLOAT_EQ(globe->RotationSpeed(), 15.0f);
    Step(30);  // one second idle: 15 degrees about its own y axis
    EXPECT_NEAR(globe->GetTransform()->LocalEulerAngles().y, 15.0f, 0.5f);
    globe->PlayOnSelect();
    // Six steps are 0.2 s of the 0.5 s burst. A linear rise would only reach about 15 + 0.4 * 985
    // = 409, so passing 500 depends on the fast start of the out-back curve.
    Step(6);
    EXPECT_GT(globe->RotationSpeed(), 500.0f);
    // Now 21 steps, or 0.7 s, have passed. The burst is over and its completion callback has set
    // the selected speed.
    Step(15);
    EXPECT_FLOAT_EQ(globe->RotationSpeed(), 100.0f);
    globe->SetSelected(false, false);
    EXPECT_FLOAT_EQ(globe->RotationSpeed(), 15.0f);
}

TEST_F(AmbienceTest, TheTintNeedsAProfileWithColourAdjustmentsAndFadesOutOverTwoAndAHalfSeconds) {
    // Two incomplete set-ups, one volume without a profile and one whose profile is empty. Each
    // has to log its own message, while the complete one further down goes on working.
    auto* bare = engine::GameObject::Create("Bare");
    bare->AddComponent<engine::Volume>();
    bare->AddComponent<GlobalVolumeChange>();
    auto* empty = engine::GameObject::Create("Empty");
    empty->AddComponent<engine::Volume>()->SetProfile(std::make_shared<engine::VolumeProfile>());
    empty->AddComponent<GlobalVolumeChange>();
    auto profile = std::make_shared<engine::VolumeProfile>();
    engine::ColorAdjustments& adjustments = profile->Add<engine::ColorAdjustments>();
    auto* object = engine::GameObject::Create("Tint");
    auto* volume = object->AddComponent<engine::Volume>();
    volume->SetProfile(profile);
    auto* tint = object->AddComponent<GlobalVolumeChange>();
    // The frame a camera with post-processing shows: white until tinted.
    auto frame = std::make_shared<engine::RenderTexture>(4, 4);
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(1, 1, 1, 1));
    camera->SetTargetTexture(frame);
    camera->SetRenderPostProcessing(true);
    // The picture is one flat colour, so any texel of the 4 x 4 frame would do.
    auto shown = [&] { return frame->CpuPixels().Get(5); };
    Step();
    EXPECT_TRUE(engine::test::ColorNear(shown(), engine::Color(1, 1, 1, 1), 0.002f));
    EXPECT_TRUE(Logs().Contains("the volume has no profile"));
    EXPECT_TRUE(Logs().Contains("the volume's profile has no colour adjustments"));
    // The tint starts with no weight, so the volume leaves the white picture alone until a colour
    // is asked for.
    EXPECT_FLOAT_EQ(volume->Weight(), 0.0f);

    // The coroutine runs up to its first wait inside StartCoroutine, so the weight and the filter
    // can be read before the next step.
    tint->StartCoroutine(tint->ColorSelf(engine::Color(0.8f, 0.0f, 0.0f, 1.0f)));
    EXPECT_FLOAT_EQ(volume->Weight(), 1.0f);
    ASSERT_TRUE(adjustments.colorFilter.overrideState);
    // The input has value 0.8 and saturation 1. Halving the saturation keeps red at 0.8 and lifts
    // green and blue to 0.8 * (1 - 0.5) = 0.4.
    const engine::Color filter = adjustments.colorFilter.value;  // red at half saturation, same value
    EXPECT_NEAR(filter.r, 0.8f, 1e-4f);
    EXPECT_NEAR(filter.g, 0.4f, 1e-4f);
    EXPECT_NEAR(filter.b, 0.4f, 1e-4f);
    Step();
    EXPECT_TRUE(engine::test::ColorNear(shown(), engine::Color(0.8f, 0.4f, 0.4f, 1), 0.02f));
    // With the step before, 38 steps of 1/30 s make about 1.27 s, roughly half of the 2.5 s fade.
    Step(37);
    EXPECT_NEAR(volume->Weight(), 0.5f, 0.03f);
    // Half weight lies midway between white and the filter: (1 + 0.8) / 2 = 0.9 and (1 + 0.4) / 2
    // = 0.7.
    EXPECT_TRUE(engine::test::ColorNear(shown(), engine::Color(0.9f, 0.7f, 0.7f, 1), 0.02f));
    // 78 steps are 2.6 s, just past the end of the fade.
    Step(40);
    EXPECT_LT(volume->Weight(), 0.02f);
    EXPECT_TRUE(engine::test::ColorNear(shown(), engine::Color(1, 1, 1, 1), 0.01f));
}

}  // namespace
}  // namespace Game
