/*
 * Runs the provider against a simulated service whose answers arrive only when the test pumps it.
 * The fixture's Push and Pull start an operation, pump until nothing is pending, and check that
 * the completion ran exactly once. The tests use this to pin down the calls sent for a chunked
 * value, the exact wording of failures, the round trip through a serializer, answers that report
 * their own failure, and a provider released while it is still working.
 */
#include "dev_tools/remote_data/DrennicRemoteDataProvider.h"

#include <gtest/gtest.h>

#include "dev_tools/remote_data/RemoteData.h"
#include "dev_tools/remote_data/SimulatedDrennicClient.h"
#include "dev_tools/remote_data/ZipStringSerializer.h"

namespace DevTools::RemoteData {
namespace {

class DrennicProviderTest : public ::testing::Test {
protected:
    // Must stay declared before provider, whose initializer uses it; members are initialized in
    // the order of declaration.
    std::shared_ptr<SimulatedDrennicClient> client = std::make_shared<SimulatedDrennicClient>();
    std::shared_ptr<DrennicRemoteDataProvider> provider =
            DrennicRemoteDataProvider::Create("AB12C", "device-1", client);

    /// Pumps the client until nothing is pending.
    void Settle() {
        // The limit of 10000 steps ends the loop even if a call never finishes, so such a fault
        // shows up as a failed check and not as a hang.
        for (int i = 0; i < 10000 && client->PendingCount() > 0; ++i) client->Update(0.1f);
    }
    PushRemoteDataResponse Push(std::string key, std::string data) {
        PushRemoteDataResponse result;
        int calls = 0;
        // The callback writes to locals by reference, so the answer has to arrive during Settle,
        // before they go out of scope.
        provider->Push({"salon", std::move(key), std::move(data)}, [&](const PushRemoteDataResponse& r) {
            result = r;
            ++calls;
        });
        EXPECT_EQ(calls, 0);  // answers come from the client's pump, never from inside the call
        Settle();
        EXPECT_EQ(calls, 1);
        return result;
    }
    PullRemoteDataResponse Pull(std::string key) {
        PullRemoteDataResponse result;
        int calls = 0;
        provider->Pull({"salon", std::move(key)}, [&](const PullRemoteDataResponse& r) {
            result = r;
            ++calls;
        });
        Settle();
        EXPECT_EQ(calls, 1);
        return result;
    }
};

TEST_F(DrennicProviderTest, LogsInOnceThenStoresChunksThroughTheServerFunctions) {
    testing::internal::CaptureStdout();
    const std::string text(25000, 'v');
    EXPECT_TRUE(Push("AutoConfigs", text).Success);
    // Integer division gives 25000 / 10000 = 2, and adding 2 makes 4 calls: the descriptor and
    // chunks of 10000, 10000 and 5000 characters.
    EXPECT_EQ(client->CountCalls("setData"), 25000 / 10000 + 2);  // descriptor and three chunks
    const auto& login = client->Calls().front();
    EXPECT_EQ(login.kind, "login");
    EXPECT_EQ(login.name, "device-1");
    EXPECT_EQ(login.titleId, "AB12C");
    // Call 0 is the log-in, so the descriptor is call 1; it is sent ahead of the chunks it counts.
    const auto& descriptor = client->Calls()[1];
    // Data is itself JSON text stored as a string, hence the escaped quotes inside it.
    EXPECT_EQ(descriptor.argument,
              R"({"AppId":"salon","DataKey":"AutoConfigs_Descriptor","Data":"{\"DataChunksAmount\":3}"})");
    EXPECT_TRUE(descriptor.generatePlayStreamEvent);

    const auto pulled = Pull("AutoConfigs");
    EXPECT_TRUE(pulled.Success);
    EXPECT_EQ(pulled.Data, text);
    EXPECT_EQ(client->CountCalls("getData"), 1 + 3);
    // The log-in and the four setData calls take indexes 0 to 4, so the first call of the pull is
    // at index 5.
    EXPECT_EQ(client->Calls()[1 + 4].argument, R"({"AppId":"salon","DataKey":"AutoConfigs_Descriptor"})");
    const std::string out = testing::internal::GetCapturedStdout();
    // The push logs in and the pull then finds the client logged in, which gives exactly one line
    // each. Chunk calls add none, as the log-in check is made once per operation.
    EXPECT_EQ(out, "Drennic login success\nAlready logged in to Drennic\n");
    int logins = 0;
    for (const auto& call : client->Calls()) logins += call.kind == "login";
    EXPECT_EQ(logins, 1);
}

TEST_F(DrennicProviderTest, FailuresCarryTheServiceMessagesInsideTheChunkMessages) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    client->SetLoginFailure("service unavailable");
    EXPECT_EQ(Push("K", "x").ErrorMessage, "Can't login to Drennic");
    EXPECT_EQ(client->CountCalls("setData"), 0);  // nothing is sent
    client->SetLoginFailure("");

    // Nothing was stored under this key, so the provider reports "Null result" and the chunk
    // helper puts its own prefix in front.
    EXPECT_EQ(Pull("Never").ErrorMessage, "Pull descriptor error => Null result");

    // The rule returns a message to fail a call, or nullopt to let it through.
    client->SetFailureRule([](const SimulatedDrennicClient::Call&, int index) -> std::optional<std::string> {
        if (index == 0) return "throttled";
        return std::nullopt;
    });
    EXPECT_EQ(Push("K", "x").ErrorMessage, "Push descriptor error => throttled");  // the bare message, no prefix

    // The rule above is still set but fails only index 0, so this push goes through. It stores
    // 30000 / 10000 = 3 chunks, K_Chunk0 to K_Chunk2, and the next rule fails the last of them on
    // the way back.
    EXPECT_TRUE(Push("K", std::string(30000, 'k')).Success);
    client->SetFailureRule([](const SimulatedDrennicClient::Call& call, int) -> std::optional<std::string> {
        if (call.argument.find("K_Chunk2") != std::string::npos) return "backend down";
        return std::nullopt;
    });
    // The message is built from the inside out: the service says "backend down", the provider adds
    // "Drennic error => ", and the chunk helper adds the chunk's number, counted from 0.
    EXPECT_EQ(Pull("K").ErrorMessage, "Pull data chunk #2 error => Drennic error => backend down");
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("service unavailable"), std::string::npos);
}

TEST_F(DrennicProviderTest, RemoteDataRoundTripsAValueAndReportsStoredTextThatDoesNotRead) {
    testing::internal::CaptureStdout();
    RemoteData store("salon", provider);
    store.AddSerializer(std::make_shared<ZipStringSerializer>());
    bool stored = false;
    store.Set("Test", R"({"TestString":"Lorem Ipsum"})", [&](bool ok) { stored = ok; });
    Settle();
    EXPECT_TRUE(stored);
    std::string value, error;
    store.Get(
            "Test", [&](const std::string& v) { value = v; }, [&](const std::string& e) { error = e; });
    Settle();
    EXPECT_EQ(value, R"({"TestString":"Lorem Ipsum"})");

    // Only the chunk is overwritten and the descriptor still stands, so the pull itself succeeds.
    // The failure comes from undoing the serializer, and it must reach onError with the
    // serializer's reason.
    client->Store("salon", "Test_Chunk0", "%%% not base64");
    store.Get(
            "Test", [&](const std::string& v) { value = "unexpected " + v; }, [&](const std::string& e) { error = e; });
    Settle();
    EXPECT_NE(error.find("not base64"), std::string::npos) << error;
    testing::internal::GetCapturedStdout();
}

// A service whose "getData" answers as given for one key, as a back end reporting its own failure would; the
// rest goes to the simulated service.
class AnsweringClient : public IDrennicClient {
public:
    explicit AnsweringClient(std::shared_ptr<SimulatedDrennicClient> inner) : _inner(std::move(inner)) {}
    std::string answer;
    bool IsClientLoggedIn() const override { return _inner->IsClientLoggedIn(); }
    void SetTitleId(const std::string& titleId) override { _inner->SetTitleId(titleId); }
    void LoginWithCustomId(const std::string& customId, bool createAccount, std::function<void()> onSuccess,
                           std::function<void(const DrennicError&)> onError) override {
        _inner->LoginWithCustomId(customId, createAccount, std::move(onSuccess), std::move(onError));
    }
    void ExecuteFunction(const std::string& functionName, const std::string& argument, bool generatePlayStreamEvent,
                         std::function<void(const DrennicFunctionResult&)> onSuccess,
                         std::function<void(const DrennicError&)> onError) override {
        // The wrapper copies the old onSuccess before the variable is replaced, so it does not
        // call itself. The call still runs on the inner service, which keeps its timing, and only
        // the result is swapped. The answer member is read when the result arrives, not when the
        // call is made.
        if (functionName == "getData" && argument.find("Refused_Descriptor") != std::string::npos)
            onSuccess = [this, onSuccess](const DrennicFunctionResult&) { onSuccess({answer}); };
        _inner->ExecuteFunction(functionName, argument, generatePlayStreamEvent, std::move(onSuccess),
                                std::move(onError));
    }
    void Update(float deltaTime) override { _inner->Update(deltaTime); }

private:
    std::shared_ptr<SimulatedDrennicClient> _inner;
};

TEST_F(DrennicProviderTest, AnAnswerThatSaysItFailedFailsThePullWithItsMessage) {
    testing::internal::CaptureStdout();
    auto answering = std::make_shared<AnsweringClient>(client);
    // Settle still pumps the fixture's client, which is the inner service of this one, so answers
    // arrive without a call to the wrapper's own Update.
    provider = DrennicRemoteDataProvider::Create("AB12C", "device-1", answering);
    // Both refusals also carry a valid descriptor of zero chunks. If the provider overlooked the
    // Success field, the pull would succeed, as the third case does, and the check would fail.
    struct Case {
        const char* answer;
        const char* message;
    } cases[] = {
            {R"({"Success":false,"ErrorMessage":"title AB12C is closed","Data":"{\"DataChunksAmount\":0}"})",
             "Pull descriptor error => getData failed => title AB12C is closed"},
            {R"({"Success":false,"Data":"{\"DataChunksAmount\":0}"})",
             "Pull descriptor error => getData failed => no reason given"},
            {R"({"Data":"{\"DataChunksAmount\":0}"})", ""},  // an answer that does not say is a success
    };
    for (const auto& c : cases) {
        answering->answer = c.answer;
        const auto pulled = Pull("Refused");
        // An empty expected message stands for a pull that must succeed.
        EXPECT_EQ(pulled.Success, std::string(c.message).empty()) << c.answer;
        EXPECT_EQ(pulled.ErrorMessage, c.message) << c.answer;
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(DrennicProviderTest, AnOperationOutlivingItsProviderFailsInsteadOfTouchingIt) {
    testing::internal::CaptureStdout();
    bool called = false, success = true;
    provider->Push({"salon", "K", std::string(20000, 'p')}, [&](const PushRemoteDataResponse& r) {
        called = true;
        success = r.Success;
    });
    // This drops the fixture's pointer, but the pending log-in callback still holds the provider.
    // Once that callback is gone, a later chunk step finds the weak pointer empty and fails, and
    // the failure must still reach the completion.
    provider.reset();
    Settle();
    EXPECT_TRUE(called);
    EXPECT_FALSE(success);
    testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace DevTools::RemoteData
