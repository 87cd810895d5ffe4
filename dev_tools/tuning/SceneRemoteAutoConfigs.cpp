/*
 * Moves tuning values between the live entries and a cloud store, driven by two buttons in the
 * tuning window. A click runs through WireTransfer: question, wait popup, transfer, result text. A
 * push turns the entries into one JSON text and stores it; a pull fetches that text, parses it,
 * converts the values and then saves them through AutoConfigManager. Initialize has to find the
 * window's controller before it wires the buttons, because the callbacks reach the popups through
 * it.
 */
#include "dev_tools/tuning/SceneRemoteAutoConfigs.h"

#include <utility>
#include <vector>

#include "dev_tools/remote_data/SceneRemoteData.h"
#include "dev_tools/tuning/AutoConfigManager.h"
#include "engine/io/Log.h"

namespace DevTools::Tuning {

void SceneRemoteAutoConfigs::OnCreated() {
    SingletonComponent::OnCreated();
    // The result is dropped: the call is made for its effect, so the component starts without
    // another object asking for it first.
    Instance();
}

SerializableAppConfigs SceneRemoteAutoConfigs::GenerateSerializableConfigs() {
    SerializableAppConfigs configs;
    for (const auto& entry : AutoConfigManager::GetConfigs()) configs.AddConfig(*entry);
    return configs;
}

void SceneRemoteAutoConfigs::ApplyConfigs(const SerializableAppConfigs& configs) {
    // All or nothing: every value is read before the first is applied, so a snapshot with one bad value changes
    // nothing and the pull that reports failure leaves the tuning as it was.
    std::vector<std::pair<std::shared_ptr<AutoConfigEntryData>, AutoConfigValue>> values;
    for (const auto& item : configs.Configs) {
        std::shared_ptr<AutoConfigEntryData> entry;
        // A key with no live entry gives no value and is skipped. Text that does not convert
        // throws, which leaves the method before the second loop starts.
        if (auto value = AutoConfigManager::ReadConfigText(item.Key, item.Value, entry))
            values.emplace_back(std::move(entry), std::move(*value));
    }
    // Entries the snapshot does not mention are not in this list and keep their values. If a key
    // occurs twice, the later item wins, since the order of the snapshot is kept.
    for (auto& [entry, value] : values) {
        entry->Value = std::move(value);
        AutoConfigManager::SaveConfig(*entry);
    }
}

void SceneRemoteAutoConfigs::PullConfigs(std::function<void(bool)> onComplete) {
    RemoteData::SceneRemoteData::Get(
            DataKey,
            [onComplete](const std::string& text) {
                engine::Log::Info("Pull configs success");
                // A snapshot that does not read or apply ends the pull as a failure, so the window never waits
                // for an answer that will not come.
                try {
                    // Parsing and applying share one try, so a malformed text and a value that
                    // does not convert end in the same failure answer.
                    ApplyConfigs(SerializableAppConfigs::FromJson(text));
                } catch (const std::exception& e) {
                    engine::Log::Warning(std::string("Pull configs failed: ") + e.what());
                    if (onComplete) onComplete(false);
                    return;
                }
                // Called outside the try: an exception thrown by the callback itself must not be
                // taken for a failed pull and lead to a second call with false.
                if (onComplete) onComplete(true);
            },
            [onComplete](const std::string& error) {
                engine::Log::Warning("Pull configs failed: " + error);
                if (onComplete) onComplete(false);
            });
}

void SceneRemoteAutoConfigs::PushConfigs(std::function<void(bool)> onComplete) {
    RemoteData::SceneRemoteData::Set(DataKey, GenerateSerializableConfigs().ToJson(), std::move(onComplete));
}

// Shows the outcome in the same popup that asked the question; confirming it does nothing. Without
// a controller or popup the result is dropped silently.
void SceneRemoteAutoConfigs::ShowResult(const char* text) {
    if (_controller && _controller->ModalPopup)
        _controller->ModalPopup->Show(
                text, [] {}, nullptr);
}

void SceneRemoteAutoConfigs::Initialize() {
    _controller = engine::Object::FindObjectOfType<AutoConfigsController>();
    if (!_controller) {
        engine::Log::Warning(
                "SceneRemoteAutoConfigs: no AutoConfigsController in the loaded scenes; loading of this "
                "component is interrupted",
                this);
        return;
    }
    WireTransfer(
            PullConfigsButton.Get(), "Are you sure want to pull AutoConfigs from cloud?", 1,
            [](SceneRemoteAutoConfigs& sync, std::function<void(bool)> done) { sync.PullConfigs(std::move(done)); },
            [](AutoConfigsController& host, bool success) {
                // The pull changes entries behind the views' backs, so the window is refreshed to
                // show the new values.
                if (success && host.WindowController) host.WindowController->Refresh();
                return success ? "Pull AutoConfigs: SUCCESS" : "Pull AutoConfigs: FAILED";
            });
    WireTransfer(
            PushConfigsButton.Get(), "Are you sure want to push AutoConfigs to cloud?", 2,
            [](SceneRemoteAutoConfigs& sync, std::function<void(bool)> done) { sync.PushConfigs(std::move(done)); },
            [](AutoConfigsController&, bool success) {
                engine::Log::Info(std::string("PushConfigs. Success: ") + (success ? "True" : "False"));
                return success ? "Push AutoConfigs: SUCCESS" : "Push AutoConfigs: FAILED";
            });
}

void SceneRemoteAutoConfigs::WireTransfer(engine::Button* button, const char* question, int place, Transfer transfer,
                                          Finished finished) {
    // An unassigned button is skipped, so a scene may offer only one of the two transfers.
    if (!button) return;
    // Callbacks reach this component through a handle: a transfer may finish after it is gone.
    engine::Ref<SceneRemoteAutoConfigs> self = this;
    // Gives null when either the component or its controller is gone, so a callback can cover both
    // with one test. It is asked again at each stage, because either may disappear while a popup
    // is open or a transfer runs.
    auto host = [self]() -> AutoConfigsController* { return self ? self->_controller.Get() : nullptr; };
    button->OnClick().AddListener([self, host, question, transfer, finished] {
        AutoConfigsController* window = host();
        if (!window || !window->ModalPopup) return;
        window->ModalPopup->Show(
                question,
                [self, host, transfer, finished] {
                    if (!self) return;
                    // The wait popup goes up before the transfer starts. In the other order, a
                    // transfer that completes at once would hide it first and then leave it
                    // showing.
                    if (auto* w = host(); w && w->WaitPopup) w->WaitPopup->Show();
                    transfer(*self, [self, host, finished](bool success) {
                        AutoConfigsController* w = host();
                        // A non-null host also proves that self is alive, which is what makes the
                        // use of self below valid.
                        if (!w) return;
                        if (w->WaitPopup) w->WaitPopup->Hide();
                        self->ShowResult(finished(*w, success));
                    });
                },
                [] {});
    });
    // The controller is used without a test here, because Initialize returns before wiring when it
    // finds none.
    if (_controller->WindowController) _controller->WindowController->AddTool(button->GetGameObject(), place);
}

}  // namespace DevTools::Tuning
