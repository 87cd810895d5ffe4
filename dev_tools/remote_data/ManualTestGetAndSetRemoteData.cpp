/*
 * Lets a person check the remote store by hand, with requests and answers written to the log.
 * OnFrame watches two keys: S sends a default TestData as JSON under "Test", and G fetches that
 * key and reads the text back into a record. The callbacks capture nothing of the component, so an
 * answer may arrive on a later frame.
 */
#include "dev_tools/remote_data/ManualTestGetAndSetRemoteData.h"

#include "dev_tools/remote_data/SceneRemoteData.h"
#include "dev_tools/tuning/AutoConfigTypeHelper.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"

namespace DevTools::RemoteData {

std::string TestData::ToString() const {
    return "TestString: " + TestString + ", TestInt: " + std::to_string(TestInt) +
           ", TestFloat: " + Tuning::AutoConfigTypeHelper::ToString(TestFloat) +
           ", TestBool: " + (TestBool ? "True" : "False");
}

void ManualTestGetAndSetRemoteData::OnFrame() {
    using engine::Log;
    if (engine::Input::GetKeyDown(engine::KeyCode::G)) {
        Log::Info("Send get remote data request");
        SceneRemoteData::Get(
                "Test",
                [](const std::string& text) {
                    TestData data;
                    engine::Json json;
                    std::string error;
                    // The stored text may not be JSON, for instance when something else wrote the
                    // key, so it is logged and dropped before any field is read.
                    if (!engine::TryParseJson(text, json, error)) {
                        Log::Warning("Get remote data error: " + error);
                        return;
                    }
                    engine::JsonReadContext context;
                    engine::ReadJsonValue(json, data, context);
                    Log::Info("Get remote data success: " + data.ToString());
                },
                [](const std::string& error) { Log::Info("Get remote data error: " + error); });
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
        Log::Info("Send set remote data request");
        engine::Json json;
        engine::JsonWriteContext context;
        engine::WriteJsonValue(json, TestData{}, context);
        SceneRemoteData::Set("Test", json.dump(), [](bool success) {
            Log::Info(std::string("Set remote data success=") + (success ? "True" : "False"));
        });
    }
}

}  // namespace DevTools::RemoteData
