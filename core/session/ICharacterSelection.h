#pragma once

namespace Game {

/// The creative-mode customer picker (the headset menus implement it): shown when a new customer is due, hidden
/// once one is picked. Its cards call CreativeModeManager::PickCharacter.
class ICharacterSelection {
public:
    virtual ~ICharacterSelection() = default;
    virtual void SetVisible(bool isVisible) = 0;
};

}  // namespace Game
