#pragma once

#include <vector>

#include "dev_tools/tuning/BoolConfigView.h"

namespace DevTools::Tuning {

/// A caption and one toggle row per member of the entry's enumeration, exactly one of them on.
class EnumConfigView : public AbstractConfigView {
public:
    engine::Ref<engine::Text> Caption;          ///< authored
    engine::Ref<BoolConfigView> RowTemplate;    ///< authored: copied once per member
    engine::Ref<engine::Transform> RowsParent;  ///< authored: where rows go; the view's own object when unset

    /// Builds the rows (members ordered by value as unsigned numbers) with the current one on, then wires them:
    /// turning a row on saves its value and turns the others off; turning the last one off turns it back on.
    void SetConfig(std::shared_ptr<AutoConfigEntryData> entry) override;
    /// Not supported: the rows save their own values. Throws std::logic_error.
    AutoConfigValue GetValue() override;
    AutoConfigType GetDataType() const override { return AutoConfigType::Enum; }

    /// The rows, in value order.
    const std::vector<engine::Ref<BoolConfigView>>& Rows() const { return _rows; }

    ENGINE_FIELDS(EnumConfigView, Caption, RowTemplate, RowsParent)

private:
    std::vector<engine::Ref<BoolConfigView>> _rows;
    engine::Ref<BoolConfigView> _currentRow;
};

}  // namespace DevTools::Tuning
