#pragma once

#include "dev_tools/tuning/AbstractConfigView.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Transform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace DevTools::Tuning {

/// A caption and a toggle; also the row template of the enumeration view.
class BoolConfigView : public AbstractConfigView {
public:
    engine::Ref<engine::Text> Caption;   ///< authored
    engine::Ref<engine::Toggle> Toggle;  ///< authored

    void SetConfig(std::shared_ptr<AutoConfigEntryData> entry) override;
    AutoConfigValue GetValue() override { return Toggle ? Toggle->IsOn() : false; }
    AutoConfigType GetDataType() const override { return AutoConfigType::Bool; }
    /// Names the view's object and sets the caption.
    void SetCaption(const std::string& text);

    ENGINE_FIELDS(BoolConfigView, Caption, Toggle)
};

}  // namespace DevTools::Tuning
