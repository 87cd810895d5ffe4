/*
 * Supplies the common parameters by taking two from the hub's pool on each call; the hub releases
 * them after the send, so the slots must be refilled before reuse.
 */
#include "core/analytics/AnalyticsCommonParamsProvider.h"

#include "engine/io/PlayerPrefs.h"
#include "services_kit/core/Navrok.h"
#include "services_kit/base/IDataService.h"

namespace Lumbrix::Analytics {

const ParamList& AnalyticsCommonParamsProvider::Get() {
    _commonParams[0] = &_hub.GetParam()->Set(EventIdParamName, static_cast<std::int64_t>(IncAndGetEventId()));
    _commonParams[1] = &_hub.GetParam()->Set(ConfigVersionParamName, ConfigVersion());
    return _commonParams;
}

// The new count is stored before it is returned, so numbering continues from the saved value; with
// no stored value the first id is 1.
int AnalyticsCommonParamsProvider::IncAndGetEventId() {
    const int id = engine::PlayerPrefs::GetInt(EventIdPrefsKey, 0) + 1;
    engine::PlayerPrefs::SetInt(EventIdPrefsKey, id);
    return id;
}

std::string AnalyticsCommonParamsProvider::ConfigVersion() {
    if (!Services::Navrok::Initialized()) return NonReadyConfigVersionParamValue;
    return Services::Navrok::Data()->CurrentConfigVersion();
}

void AnalyticsCommonParamsProvider::Clear() { engine::PlayerPrefs::DeleteKey(EventIdPrefsKey); }

}  // namespace Lumbrix::Analytics
