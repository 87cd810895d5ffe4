#pragma once

#include <functional>
#include <string_view>

#include "dev_tools/remote_data/SingletonComponent.h"
#include "dev_tools/tuning/AutoConfigsController.h"
#include "dev_tools/tuning/SerializableAppConfigs.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace DevTools::Tuning {

/// Pushes the tuning values to the cloud store under "AutoConfigs" and pulls them back, from two buttons it puts
/// into the tuning window's tools row (places 1 and 2), each behind a confirmation and a wait popup. Needs an
/// AutoConfigsController in the loaded scenes; starts itself when created.
class SceneRemoteAutoConfigs : public RemoteData::SingletonComponent<SceneRemoteAutoConfigs> {
public:
    /// Cloud key of the snapshot.
    static constexpr std::string_view DataKey = "AutoConfigs";

    engine::Ref<engine::Button> PullConfigsButton;  ///< authored
    engine::Ref<engine::Button> PushConfigsButton;  ///< authored

    /// Reads the snapshot and applies each item through AutoConfigManager::ApplyConfig; onComplete(false) when the
    /// transfer fails or the snapshot does not read or apply (items before a failing one stay applied).
    void PullConfigs(std::function<void(bool)> onComplete);
    /// Stores the snapshot of the live entries; onComplete gets the store's result.
    void PushConfigs(std::function<void(bool)> onComplete);
    /// One item per live entry, in list order.
    static SerializableAppConfigs GenerateSerializableConfigs();
    /// Reads every item, then applies them in order; AutoConfigFormatError from the first that does not convert,
    /// and then nothing is applied.
    static void ApplyConfigs(const SerializableAppConfigs& configs);

    void OnCreated() override;

    ENGINE_FIELDS(SceneRemoteAutoConfigs, DontDestroy, PullConfigsButton, PushConfigsButton)

protected:
    void Initialize() override;

private:
    using Transfer = std::function<void(SceneRemoteAutoConfigs&, std::function<void(bool)>)>;
    using Finished = std::function<const char*(AutoConfigsController&, bool success)>;
    /// Puts the button into the tools row at place; a click asks the question, then runs the transfer behind the
    /// wait popup and shows what finished returns.
    void WireTransfer(engine::Button* button, const char* question, int place, Transfer transfer, Finished finished);
    void ShowResult(const char* text);
    engine::Ref<AutoConfigsController> _controller;
};

}  // namespace DevTools::Tuning
