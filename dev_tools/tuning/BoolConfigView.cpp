/*
 * Binds one tuning entry to a toggle: SetConfig shows the entry's value, and a later change of the
 * toggle is written into the shared entry and saved at once.
 */
#include "dev_tools/tuning/BoolConfigView.h"

#include "dev_tools/tuning/AutoConfigManager.h"
#include "dev_tools/tuning/AutoConfigTypeHelper.h"

namespace DevTools::Tuning {

void BoolConfigView::SetCaption(const std::string& text) {
    GetGameObject()->SetName(text);
    if (Caption) Caption->SetText(text);
}

void BoolConfigView::SetConfig(std::shared_ptr<AutoConfigEntryData> entry) {
    _entry = std::move(entry);
    SetCaption(_entry->Settings.description);
    if (!Toggle) return;
    // Set silently, because displaying a value is not an edit and must not reach change listeners.
    Toggle->SetIsOnWithoutNotify(AutoConfigTypeHelper::ToBool(_entry->Value));
    Toggle->OnValueChanged().AddListener([this](bool on) {
        _entry->Value = on;
        AutoConfigManager::SaveConfig(*_entry);
    });
}

}  // namespace DevTools::Tuning
