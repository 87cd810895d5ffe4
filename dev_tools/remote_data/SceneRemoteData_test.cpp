/*
 * Drives the singleton and the manual test component against a simulated back end, from key press
 * to log line. The fixture installs the client and a temporary data folder before any component
 * asks for them, then steps frames so that delayed answers arrive.
 */
#include "dev_tools/remote_data/SceneRemoteData.h"

#include <gtest/gtest.h>

#include "dev_tools/remote_data/DrennicClient.h"
#include "dev_tools/remote_data/ManualTestGetAndSetRemoteData.h"
#include "dev_tools/remote_data/RemoteDataComponents.h"
#include "dev_tools/remote_data/SimulatedDrennicClient.h"
#include "engine/input/InputTestDevice.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Application.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace DevTools::RemoteData {
namespace {

class SceneRemoteDataTest : public engine::test::EngineFixture {
protected:
    SceneRemoteDataTest() {
        RegisterDevToolsRemoteDataComponents();
        engine::DataFolder::SetPath(_data.Path());  // the device id lives there
        // Must precede the first use of the store, so that its requests reach the simulation the
        // test inspects.
        DrennicClient::Set(_client);
        // Each capture needs its matching GetCapturedStdout in the destructor, since gtest allows
        // one stdout capture at a time.
        testing::internal::CaptureStdout();
    }
    ~SceneRemoteDataTest() override {
        testing::internal::GetCapturedStdout();
        DrennicClient::Set(nullptr);
        engine::Application::Reset();
        engine::DataFolder::ResetPath();
    }
    // One frame sees the key down, then 20 steps of 0.1 s give 2 s for answers. With a latency of
    // 0.25 s that covers a log-in followed by the request that waited for it.
    void Key(engine::KeyCode key) {
        engine::InputTestDevice::PressKey(key);
        Step();
        engine::InputTestDevice::ReleaseKey(key);
        Step(20, 0.1f);
    }

    engine::test::TempDir _data{"remote-data"};
    std::shared_ptr<SimulatedDrennicClient> _client = std::make_shared<SimulatedDrennicClient>();
};

TEST_F(SceneRemoteDataTest, TheSingletonIsMadeOnceAndTheManualTestRoundTripsItsRecord) {
    SceneRemoteData* first = SceneRemoteData::Instance();
    EXPECT_EQ(SceneRemoteData::Instance(), first);
    EXPECT_EQ(first->GetGameObject()->Name(), "SceneRemoteData");
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_TRUE(first->RemoteDataInstance());
    EXPECT_EQ(first->RemoteDataInstance()->ApplicationId(), engine::Application::ProductName());

    engine::GameObject::Create("Manual")->AddComponent<ManualTestGetAndSetRemoteData>();
    Key(engine::KeyCode::S);
    EXPECT_TRUE(Logs().Contains("Send set remote data request"));
    EXPECT_TRUE(Logs().Contains("Set remote data success=True"));
    // The log-in has to be the first recorded call, since the simulation refuses functions until a
    // log-in has been answered.
    const auto& login = _client->Calls().front();
    EXPECT_EQ(login.name, engine::Application::DeviceUniqueIdentifier());
    Key(engine::KeyCode::G);
    EXPECT_TRUE(Logs().Contains(
            "Get remote data success: TestString: Lorem Ipsum, TestInt: 42, TestFloat: 0.92, TestBool: True"));
}

}  // namespace
}  // namespace DevTools::RemoteData
