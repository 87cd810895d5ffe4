/*
 * Tests the cloud buttons from the click to the stored text, with a simulated client as the back
 * end and a manual clock. The fixture builds the window and the component; ClickAndConfirm then
 * presses a button, accepts the question and steps the engine until the transfer should be over.
 * Outcomes are read from the popup text, the log, the preferences and the client's chunks.
 * StoreSnapshot writes straight to the client, so a test can play another device or plant a broken
 * snapshot.
 */
#include "dev_tools/tuning/SceneRemoteAutoConfigs.h"

#include <gtest/gtest.h>

#include "dev_tools/remote_data/DrennicClient.h"
#include "dev_tools/remote_data/RemoteDataComponents.h"
#include "dev_tools/remote_data/SimulatedDrennicClient.h"
#include "dev_tools/remote_data/ZipStringSerializer.h"
#include "dev_tools/tuning/AutoConfigsWindowBuilder.h"
#include "dev_tools/tuning/TuningTestFixture.h"
#include "engine/core/ConstructionScope.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

namespace DevTools::Tuning::test {
namespace {

using engine::PlayerPrefs;
using RemoteData::SimulatedDrennicClient;

class CloudSyncTest : public TuningFixture {
protected:
    CloudSyncTest() {
        engine::RegisterUiComponents();
        RemoteData::RegisterDevToolsRemoteDataComponents();
        engine::Canvas::SetScreenSizeOverride({720, 1280});
        engine::ContentLoader::Install();  // copies of templates
        RemoteData::DrennicClient::Set(_client);
    }
    // Undoes the two global installations made in the constructor, so that the next test does not
    // start with this one's client or content loader.
    ~CloudSyncTest() override {
        RemoteData::DrennicClient::Set(nullptr);
        engine::ContentLoader::Uninstall();
    }
    // Moves the clock and the engine on together, 0.1 s a frame, so time-based waits pass without
    // real waiting.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _clock->Advance(0.1f);
            _engine.Step(0.1f);
        }
    }
    /// The tuning window with the two cloud buttons, as a scene would hold them.
    SceneRemoteAutoConfigs* MakeScene() {
        // The window comes first: the component looks for an AutoConfigsController when it
        // initializes and wires nothing if there is none.
        _host = AutoConfigsWindowBuilder::Build();
        // Both buttons are assigned while this scope is open, because Initialize wires only those
        // that are set by the time it runs.
        engine::ConstructionScope scope;
        auto* object = engine::GameObject::Create("Cloud");
        auto* sync = object->AddComponent<SceneRemoteAutoConfigs>();
        sync->PullConfigsButton = AutoConfigsWindowBuilder::MakeToolButton("Pull", object->GetTransform())
                                          ->GetGameObject()
                                          ->GetComponent<engine::Button>();
        sync->PushConfigsButton = AutoConfigsWindowBuilder::MakeToolButton("Push", object->GetTransform())
                                          ->GetGameObject()
                                          ->GetComponent<engine::Button>();
        return sync;
    }
    /// Clicks a cloud button, confirms, and lets the transfer finish.
    void ClickAndConfirm(engine::Button& button) {
        // The click only opens the question; the transfer starts with the confirmation on the next
        // line. MakeScene must have run before, since it sets _host.
        button.OnClick().Invoke();
        _host->ModalPopup->ConfirmButton->OnClick().Invoke();
        // The transfer needs engine steps to finish, so the wait popup must still be up at this
        // point.
        EXPECT_TRUE(_host->WaitPopup->GetGameObject()->ActiveSelf());
        testing::internal::CaptureStdout();  // the back-end provider reports its log-in there
        // Forty frames of 0.1 s give the transfer 4 s of simulated time.
        Step(40);
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(_host->WaitPopup->GetGameObject()->ActiveSelf());
    }
    // Reads chunks from index 0 up to the first one missing. They are pieces of one packed text,
    // so they are joined before unpacking and not unpacked one by one.
    std::string StoredSnapshot() {
        const std::string app = engine::Application::ProductName();
        std::string joined;
        for (int i = 0;; ++i) {
            auto chunk = _client->Stored(app, "AutoConfigs_Chunk" + std::to_string(i));
            if (!chunk) break;
            joined += *chunk;
        }
        return RemoteData::ZipStringSerializer().Deserialize(joined);
    }
    void StoreSnapshot(const std::string& json) {
        const std::string app = engine::Application::ProductName();
        // The descriptor announces a single chunk, so the whole packed text goes into chunk 0,
        // whatever its length.
        _client->Store(app, "AutoConfigs_Descriptor", R"({"DataChunksAmount":1})");
        _client->Store(app, "AutoConfigs_Chunk0", RemoteData::ZipStringSerializer().Serialize(json));
    }

    std::shared_ptr<SimulatedDrennicClient> _client = std::make_shared<SimulatedDrennicClient>();
    // Declared before _engine, whose initializer takes ownership of this pointer; members are
    // built in declaration order. The raw pointer is kept so that Step can advance the clock.
    engine::ManualClock* _clock = new engine::ManualClock();
    engine::Engine _engine{std::unique_ptr<engine::ManualClock>(_clock)};
    AutoConfigsController* _host = nullptr;
};

// Having no entries is a valid case and not an error: the array is written empty instead of being
// left out, and the pull accepts it and applies nothing.
TEST_F(CloudSyncTest, PushingNoEntriesStoresAnEmptySnapshotThatPullsBackAsSuccess) {
    WriteSettings("[]");
    SceneRemoteAutoConfigs* sync = MakeScene();
    ClickAndConfirm(*sync->PushConfigsButton);
    EXPECT_EQ(StoredSnapshot(), R"({"Configs":[]})");
    EXPECT_EQ(_host->ModalPopup->InfoText->GetText(), "Push AutoConfigs: SUCCESS");
    EXPECT_TRUE(_log.Contains("PushConfigs. Success: True"));

    ClickAndConfirm(*sync->PullConfigsButton);
    EXPECT_EQ(_host->ModalPopup->InfoText->GetText(), "Pull AutoConfigs: SUCCESS");
    EXPECT_TRUE(_log.Contains("Pull configs success"));
}

TEST_F(CloudSyncTest, ValuesRoundTripThroughTheCloudByKey) {
    WriteSettings(kOneOfEachType);
    SceneRemoteAutoConfigs* sync = MakeScene();
    // Lives and Mode are changed before the push, so the expected text proves that current values
    // are sent: Lives goes out as 7, not as its initial 3.
    AutoConfigManager::ApplyConfig("palwen.autoconfig.COMMON.Lives", "7");
    AutoConfigManager::ApplyConfig("palwen.autoconfig.COMMON.Mode", "Value2");
    ClickAndConfirm(*sync->PushConfigsButton);
    // The text also fixes the format that other devices read: entries in list order, a decimal
    // point in floats, True for a set bool and the member's name for an enumeration.
    EXPECT_EQ(StoredSnapshot(), R"({"Configs":[{"Key":"palwen.autoconfig.COMMON.Lives","Group":"COMMON","Value":"7"},)"
                                R"({"Key":"palwen.autoconfig.COMMON.Speed","Group":"COMMON","Value":"1.5"},)"
                                R"({"Key":"palwen.autoconfig.COMMON.Cheats","Group":"COMMON","Value":"True"},)"
                                R"({"Key":"palwen.autoconfig.COMMON.Greeting","Group":"COMMON","Value":"hello"},)"
                                R"({"Key":"palwen.autoconfig.COMMON.Mode","Group":"COMMON","Value":"Value2"}]})");

    // Another device wrote floats with a decimal comma and turned a flag on; unknown keys only warn.
    StoreSnapshot(R"({"Configs":[{"Key":"palwen.autoconfig.COMMON.Speed","Group":"COMMON","Value":"1,25"},)"
                  R"({"Key":"palwen.autoconfig.COMMON.Cheats","Group":"COMMON","Value":"True"},)"
                  R"({"Key":"palwen.autoconfig.OTHER.Gone","Group":"OTHER","Value":"1"}]})");
    // The live flag is already on, so the stored one is forced to 0; the 1 expected below can then
    // only come from the pull saving it.
    PlayerPrefs::SetInt("palwen.autoconfig.COMMON.Cheats", 0);
    ClickAndConfirm(*sync->PullConfigsButton);
    EXPECT_EQ(_host->ModalPopup->InfoText->GetText(), "Pull AutoConfigs: SUCCESS");
    // The text 1,25 has to arrive as 1.25, not stop at the comma as 1.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("palwen.autoconfig.COMMON.Speed"), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.COMMON.Cheats"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.COMMON.Lives"), 7);  // missing from the snapshot: kept
    EXPECT_TRUE(_log.Contains("Config 'palwen.autoconfig.OTHER.Gone' not found"));
}

TEST_F(CloudSyncTest, AFailedOrUnreadablePullEndsTheWaitAndSaysItFailed) {
    WriteSettings(kOneOfEachType);
    SceneRemoteAutoConfigs* sync = MakeScene();
    ClickAndConfirm(*sync->PullConfigsButton);  // nothing was ever pushed
    EXPECT_EQ(_host->ModalPopup->InfoText->GetText(), "Pull AutoConfigs: FAILED");
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "Pull configs failed: Pull descriptor error => Null result"));

    // An item that does not convert fails the whole snapshot: nothing before or after it is applied or stored.
    int changes = 0;
    // Counting the notifications shows that no entry was changed even for a moment, which
    // comparing the final values alone would not reveal.
    const auto token = AutoConfigManager::OnChanged().Subscribe([&](const AutoConfigEntryData&) { ++changes; });
    // The bad value stands between two good ones: applying item by item would have left Lives at 5
    // before failing on Speed.
    StoreSnapshot(R"({"Configs":[{"Key":"palwen.autoconfig.COMMON.Lives","Group":"COMMON","Value":"5"},)"
                  R"({"Key":"palwen.autoconfig.COMMON.Speed","Group":"COMMON","Value":"fast"},)"
                  R"({"Key":"palwen.autoconfig.COMMON.Greeting","Group":"COMMON","Value":"late"}]})");
    ClickAndConfirm(*sync->PullConfigsButton);
    EXPECT_EQ(_host->ModalPopup->InfoText->GetText(), "Pull AutoConfigs: FAILED");
    EXPECT_FALSE(PlayerPrefs::HasKey("palwen.autoconfig.COMMON.Lives"));
    EXPECT_FALSE(PlayerPrefs::HasKey("palwen.autoconfig.COMMON.Greeting"));
    // Lives is the first entry in the list, hence index 0.
    EXPECT_EQ(std::get<int>(AutoConfigManager::GetConfigs()[0]->Value), 3) << "the live value stays too";
    EXPECT_EQ(changes, 0);
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // returns.
    AutoConfigManager::OnChanged().Unsubscribe(token);

    // The three texts fail at different stages: the first does not parse, the second parses but is
    // not an object, and the third is an object whose Configs is not an array.
    for (const char* bad : {"not json", "[1,2]", R"({"Configs":"none"})"}) {
        StoreSnapshot(bad);
        ClickAndConfirm(*sync->PullConfigsButton);
        EXPECT_EQ(_host->ModalPopup->InfoText->GetText(), "Pull AutoConfigs: FAILED") << bad;
    }

    // The rule answers any call with an error. It is installed last because transfers after it
    // could no longer succeed.
    _client->SetFailureRule(
            [](const SimulatedDrennicClient::Call&, int) { return std::optional<std::string>("offline"); });
    ClickAndConfirm(*sync->PushConfigsButton);
    EXPECT_EQ(_host->ModalPopup->InfoText->GetText(), "Push AutoConfigs: FAILED");
}

TEST_F(CloudSyncTest, WithoutATuningWindowItWarnsAndWiresNothing) {
    WriteSettings("[]");
    engine::Button* pull = nullptr;
    {
        // No window is built here, so the search for a controller finds nothing once the component
        // initializes.
        engine::ConstructionScope scope;
        auto* object = engine::GameObject::Create("Cloud");
        auto* sync = object->AddComponent<SceneRemoteAutoConfigs>();
        pull = AutoConfigsWindowBuilder::MakeToolButton("Pull", object->GetTransform())
                       ->GetGameObject()
                       ->GetComponent<engine::Button>();
        sync->PullConfigsButton = pull;
    }
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "no AutoConfigsController"));
    // The button was assigned, so a count of zero shows that Initialize stopped before wiring.
    EXPECT_EQ(pull->OnClick().RuntimeListenerCount(), 0u);
}

}  // namespace
}  // namespace DevTools::Tuning::test
