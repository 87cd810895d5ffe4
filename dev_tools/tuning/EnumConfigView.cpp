/*
 * Shows an enumeration entry as toggle rows that act like radio buttons. SetConfig copies the
 * template once per member and sets the initial states, then attaches listeners that write the
 * chosen value into the shared entry and save it. The listeners share the row list and the current
 * row, and they switch rows silently so that they do not set each other off.
 */
#include "dev_tools/tuning/EnumConfigView.h"

#include <map>
#include <stdexcept>

#include "dev_tools/tuning/AutoConfigManager.h"
#include "dev_tools/tuning/AutoConfigTypeHelper.h"

namespace DevTools::Tuning {

AutoConfigValue EnumConfigView::GetValue() { throw std::logic_error("EnumConfigView has no single value to read"); }

void EnumConfigView::SetConfig(std::shared_ptr<AutoConfigEntryData> entry) {
    _entry = std::move(entry);
    if (Caption) Caption->SetText(_entry->Settings.description);
    if (!RowTemplate) return;
    const int current = AutoConfigTypeHelper::ToInt(_entry->Value);
    engine::Transform* parent = RowsParent ? RowsParent.Get() : GetGameObject()->GetTransform();

    std::map<int, std::size_t> rowOfValue;  // a later member with the same value takes the wiring
    for (const auto& member : AutoConfigTypeHelper::GetEnumValues(_entry->Settings.enumType)) {
        BoolConfigView* row = engine::Object::Instantiate(RowTemplate.Get(), parent);
        row->GetGameObject()->SetActive(true);
        row->SetCaption(member.name);
        const bool on = member.value == current;
        if (row->Toggle) row->Toggle->SetIsOnWithoutNotify(on);
        // Stays null when the entry's value matches no member, so the off branch below has to test
        // it.
        if (on) _currentRow = row;
        rowOfValue[member.value] = _rows.size();
        _rows.emplace_back(row);
    }
    // Listeners come after every initial state is set, so building the rows saves nothing.
    for (const auto& [value, index] : rowOfValue) {
        BoolConfigView* row = _rows[index].Get();
        if (!row || !row->Toggle) continue;
        row->Toggle->OnValueChanged().AddListener([this, row, value = value](bool on) {
            if (on) {
                _currentRow = row;
                for (const auto& other : _rows)
                    if (other && other.Get() != row && other->Toggle) other->Toggle->SetIsOnWithoutNotify(false);
                _entry->Value = value;
                AutoConfigManager::SaveConfig(*_entry);
                return;
            }
            // Reached when a row goes off. If no other row is on, the current one is switched
            // back: with A off and B on, a click on B leaves B on. The value has not changed, so
            // nothing is saved.
            for (const auto& any : _rows)
                if (any && any->Toggle && any->Toggle->IsOn()) return;
            if (_currentRow && _currentRow->Toggle) _currentRow->Toggle->SetIsOnWithoutNotify(true);
        });
    }
}

}  // namespace DevTools::Tuning
