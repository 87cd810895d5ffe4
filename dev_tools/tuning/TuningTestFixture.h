#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "dev_tools/tuning/AutoConfigManager.h"
#include "dev_tools/tuning/TuningComponents.h"
#include "engine/content/Resources.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "testing/TempDir.h"

namespace DevTools::Tuning::test {

/// A content folder with an optional settings asset, a fresh preferences store and a manager that loads again.
class TuningFixture : public ::testing::Test {
protected:
    TuningFixture() {
        RegisterDevToolsTuningComponents();
        engine::Resources::SetRoot(_content.Path());
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PlayerPrefsStore>(_data / "prefs.json"));
        engine::DataFolder::SetPath(_data.Path());
        AutoConfigManager::Shutdown();
    }
    ~TuningFixture() override {
        AutoConfigManager::Shutdown();
        engine::Resources::SetRoot({});
        engine::PlayerPrefs::Reset();
        engine::Application::Reset();
        engine::DataFolder::ResetPath();
    }

    /// Writes the settings asset with the given groups JSON array.
    void WriteSettings(std::string_view groups, bool forceDefaults = false) {
        _content.Write("AutoConfigSettings.json",
                       std::string(R"({"type":"AutoConfigSettings","fields":{"forceDefaultValues":)") +
                               (forceDefaults ? "true" : "false") + R"(,"groups":)" + std::string(groups) + "}}");
        engine::Resources::ClearCache();
    }

    engine::CapturingLogSink _log;
    engine::test::TempDir _content{"tuning-content"};
    engine::test::TempDir _data{"tuning-data"};
};

/// A group with one entry of each type (the Enum naming the sample TestEnum) under "COMMON".
inline constexpr std::string_view kOneOfEachType = R"([{"name":"COMMON","entries":[
    {"description":"Lives","type":0,"defaultValue":"3"},
    {"description":"Speed","type":1,"defaultValue":"1,5"},
    {"description":"Cheats","type":2,"defaultValue":"true"},
    {"description":"Greeting","type":3,"defaultValue":"hello"},
    {"description":"Mode","type":4,"enumType":"DevTools::Tuning::TestEnum","defaultValue":"Value1"}]}])";

}  // namespace DevTools::Tuning::test
