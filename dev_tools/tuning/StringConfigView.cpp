/*
 * Binds a text input to one shared tuning entry. SetConfig shows the entry's value, then each text
 * change goes through the virtual GetValue into the entry and on to a save. The number views
 * override the parsing and the reported type, so one listener serves them all.
 */
#include "dev_tools/tuning/StringConfigView.h"

#include "dev_tools/tuning/AutoConfigManager.h"
#include "dev_tools/tuning/AutoConfigTypeHelper.h"
#include "engine/io/Log.h"

namespace DevTools::Tuning {

void StringConfigView::SetConfig(std::shared_ptr<AutoConfigEntryData> entry) {
    _entry = std::move(entry);
    if (Caption) Caption->SetText(_entry->Settings.description);
    if (!Input) return;
    Input->SetTextWithoutNotify(AutoConfigTypeHelper::ToString(_entry->Value));
    Input->OnValueChanged().AddListener([this](const std::string&) {
        // Half-typed numbers are normal while editing: refuse them here rather than throwing into the input field.
        try {
            // The text is parsed into a local first, so a throw leaves the entry untouched and
            // skips the save below.
            AutoConfigValue value = GetValue();
            _entry->Value = std::move(value);
        } catch (const AutoConfigFormatError& e) {
            engine::Log::Warning("Tuning value '" + _entry->Settings.description + "' not saved: " + e.what(), this);
            return;
        }
        AutoConfigManager::SaveConfig(*_entry);
    });
}

AutoConfigValue FloatConfigView::GetValue() { return AutoConfigTypeHelper::ToFloat(Input ? Input->GetText() : ""); }

AutoConfigValue IntConfigView::GetValue() { return AutoConfigTypeHelper::ToInt(Input ? Input->GetText() : ""); }

}  // namespace DevTools::Tuning
