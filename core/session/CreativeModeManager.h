#pragma once

#include "core/utils/Singleton.h"

namespace Game {

/// Present only in the creative chapter's scene, where a customer picker replaces the brief. The picker belongs to
/// the headset menus; until it exists the manager opens nothing and the session waits for PickCharacter.
class CreativeModeManager final : public Quendal::Utils::Singleton<CreativeModeManager> {
public:
    /// A new customer is due: the picker would open.
    void SetupNewGameSession() { _pickerShown = true; }
    /// Whether the picker is waiting for a pick.
    bool PickerShown() const { return _pickerShown; }

private:
    bool _pickerShown = false;
};

}  // namespace Game
