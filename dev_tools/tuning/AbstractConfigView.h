#pragma once

#include <memory>

#include "dev_tools/tuning/AutoConfigEntryData.h"
#include "engine/core/MonoBehaviour.h"

namespace DevTools::Tuning {

/// One tuning entry's control in the tuning window; each edit saves the entry at once.
class AbstractConfigView : public engine::MonoBehaviour {
public:
    /// Shows the entry and starts saving its edits.
    virtual void SetConfig(std::shared_ptr<AutoConfigEntryData> entry) = 0;
    /// The control's current value; AutoConfigFormatError when its text does not read.
    virtual AutoConfigValue GetValue() = 0;
    /// The entry type the view edits.
    virtual AutoConfigType GetDataType() const = 0;
    /// The entry shown, or null before SetConfig.
    const std::shared_ptr<AutoConfigEntryData>& Entry() const { return _entry; }

protected:
    std::shared_ptr<AutoConfigEntryData> _entry;
};

}  // namespace DevTools::Tuning
