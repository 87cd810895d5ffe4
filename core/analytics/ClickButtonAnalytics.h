#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Lumbrix::Analytics {

/// Sends "button_click" with its button id.
class ClickButtonAnalytics final : public engine::MonoBehaviour {
public:
    static constexpr const char* EventName = "button_click";
    static constexpr const char* ButtonIdParamName = "button_id";

    std::string buttonId;  ///< the id sent

    /// The id sent.
    const std::string& ButtonId() const { return buttonId; }
    /// Sets the id sent.
    void SetButtonId(std::string id) { buttonId = std::move(id); }
    /// Sends the event.
    void OnClick();

    ENGINE_FIELDS(ClickButtonAnalytics, buttonId)
};

}  // namespace Lumbrix::Analytics
