// The remote configuration on hostile documents: parse and apply the document as a download would be, and read the
// game's record out of its game_config text. Refusing a document is fine (the parser throws a
// runtime_error by contract); anything else escaping, a crash or a hang is a fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/shell/HairGameConfig.h"
#include "engine/content/JsonMapper.h"
#include "fuzz/FuzzSupport.h"
#include "services_kit/remote_config/Skelvar.h"
#include "services_kit/remote_config/SkelvarLocalization.h"
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Services::RemoteConfig::Skelvar;
    using Services::RemoteConfig::SkelvarRemoteConfig;
    try {
        SkelvarRemoteConfig::ApplyText(std::string(reinterpret_cast<const char*>(data), size), false);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (auto gameConfig = Skelvar::remoteConfigJson()) {
        Game::HairGameConfig config;
        engine::FromJson(*gameConfig, config);
        (void)engine::ToJson(config);
    }
    (void)Skelvar::GetLocalizedText("game.result.stars.3", "1", "{2}");
    SkelvarRemoteConfig::ResetForTests();
    Skelvar::ResetForTests();
    Services::RemoteConfig::SkelvarLocalization::Reset();
    return 0;
}
