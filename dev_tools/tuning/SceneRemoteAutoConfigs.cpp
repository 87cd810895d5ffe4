#include "dev_tools/tuning/SceneRemoteAutoConfigs.h"

#include "dev_tools/remote_data/SceneRemoteData.h"
#include "dev_tools/tuning/AutoConfigManager.h"
#include "engine/io/Log.h"

namespace DevTools::Tuning {

void SceneRemoteAutoConfigs::OnCreated() {
    SingletonComponent::OnCreated();
    Instance();
}

SerializableAppConfigs SceneRemoteAutoConfigs::GenerateSerializableConfigs() {
    SerializableAppConfigs configs;
    for (const auto& entry : AutoConfigManager::GetConfigs()) configs.AddConfig(*entry);
    return configs;
}

void SceneRemoteAutoConfigs::ApplyConfigs(const SerializableAppConfigs& configs) {
    for (const auto& item : configs.Configs) AutoConfigManager::ApplyConfig(item.Key, item.Value);
}

void SceneRemoteAutoConfigs::PullConfigs(std::function<void(bool)> onComplete) {
    RemoteData::SceneRemoteData::Get(
            DataKey,
            [onComplete](const std::string& text) {
                engine::Log::Info("Pull configs success");
                // A snapshot that does not read or apply ends the pull as a failure, so the window never waits
                // for an answer that will not come.
                try {
                    ApplyConfigs(SerializableAppConfigs::FromJson(text));
                } catch (const std::exception& e) {
                    engine::Log::Warning(std::string("Pull configs failed: ") + e.what());
                    if (onComplete) onComplete(false);
                    return;
                }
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
    // Callbacks reach this component through a handle: a transfer may finish after it is gone.
    engine::Ref<SceneRemoteAutoConfigs> self = this;
    auto window = [self]() -> AutoConfigsController* { return self ? self->_controller.Get() : nullptr; };
    if (PullConfigsButton) {
        PullConfigsButton->OnClick().AddListener([self, window] {
            AutoConfigsController* host = window();
            if (!host || !host->ModalPopup) return;
            host->ModalPopup->Show(
                    "Are you sure want to pull AutoConfigs from cloud?",
                    [self, window] {
                        if (!self) return;
                        if (auto* h = window(); h && h->WaitPopup) h->WaitPopup->Show();
                        self->PullConfigs([self, window](bool success) {
                            AutoConfigsController* h = window();
                            if (!h) return;
                            if (h->WaitPopup) h->WaitPopup->Hide();
                            if (success && h->WindowController) h->WindowController->Refresh();
                            self->ShowResult(success ? "Pull AutoConfigs: SUCCESS" : "Pull AutoConfigs: FAILED");
                        });
                    },
                    [] {});
        });
        if (_controller->WindowController)
            _controller->WindowController->AddTool(PullConfigsButton->GetGameObject(), 1);
    }
    if (PushConfigsButton) {
        PushConfigsButton->OnClick().AddListener([self, window] {
            AutoConfigsController* host = window();
            if (!host || !host->ModalPopup) return;
            host->ModalPopup->Show(
                    "Are you sure want to push AutoConfigs to cloud?",
                    [self, window] {
                        if (!self) return;
                        if (auto* h = window(); h && h->WaitPopup) h->WaitPopup->Show();
                        self->PushConfigs([self, window](bool success) {
                            engine::Log::Info(std::string("PushConfigs. Success: ") + (success ? "True" : "False"));
                            AutoConfigsController* h = window();
                            if (!h) return;
                            if (h->WaitPopup) h->WaitPopup->Hide();
                            self->ShowResult(success ? "Push AutoConfigs: SUCCESS" : "Push AutoConfigs: FAILED");
                        });
                    },
                    [] {});
        });
        if (_controller->WindowController)
            _controller->WindowController->AddTool(PushConfigsButton->GetGameObject(), 2);
    }
}

}  // namespace DevTools::Tuning
