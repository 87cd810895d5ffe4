#pragma once

#include "dev_tools/tuning/AbstractConfigView.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Transform.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace DevTools::Tuning {

/// A caption and a text input; the Int and Float views read the text as their number.
class StringConfigView : public AbstractConfigView {
public:
    engine::Ref<engine::Text> Caption;      ///< authored
    engine::Ref<engine::InputField> Input;  ///< authored

    /// Shows the value's text; every text change that reads as the view's type is saved. A text that does not
    /// read (a lone minus sign while typing) logs a warning, keeps the entry's value and saves nothing.
    void SetConfig(std::shared_ptr<AutoConfigEntryData> entry) override;
    AutoConfigValue GetValue() override { return Input ? Input->GetText() : std::string(); }
    AutoConfigType GetDataType() const override { return AutoConfigType::String; }

    ENGINE_FIELDS(StringConfigView, Caption, Input)
};

/// Float entries: the input's text read as a float ("," read as the decimal point).
class FloatConfigView : public StringConfigView {
public:
    AutoConfigValue GetValue() override;
    AutoConfigType GetDataType() const override { return AutoConfigType::Float; }
};

/// Int entries: the input's text read as an int.
class IntConfigView : public StringConfigView {
public:
    AutoConfigValue GetValue() override;
    AutoConfigType GetDataType() const override { return AutoConfigType::Int; }
};

}  // namespace DevTools::Tuning
