#pragma once

#include "core/shell/GlobalManager.h"
#include "engine/content/JsonMapper.h"
#include "vr_menus/widgets/ToggleButton.h"

namespace Game {

/// A toggle bound to one of the GlobalManager's saved settings: it reads false without a GlobalManager, and a
/// write goes through the manager's accessor, which saves the settings and applies the change at once.
template <bool (GlobalManager::*Get)() const, void (GlobalManager::*Set)(bool)>
class GlobalSettingToggleButton : public ToggleButton {
public:
    bool IsOn() const override {
        const GlobalManager* manager = GlobalManager::Instance();
        return manager && (manager->*Get)();
    }
    void SetIsOn(bool value) override {
        if (GlobalManager* manager = GlobalManager::Instance()) (manager->*Set)(value);
    }
};

/// Music on or off.
class MusicToggleButton
    : public GlobalSettingToggleButton<&GlobalManager::MusicActive, &GlobalManager::SetMusicActive> {};
/// Sound effects on or off.
class SoundToggleButton
    : public GlobalSettingToggleButton<&GlobalManager::SoundsActive, &GlobalManager::SetSoundsActive> {};
/// The extra locomotion controls on or off.
class LocomotionToggleButton
    : public GlobalSettingToggleButton<&GlobalManager::LocomotionActive, &GlobalManager::SetLocomotionActive> {};
/// Snap (on) or smooth turning.
class RotationTypeToggleButton
    : public GlobalSettingToggleButton<&GlobalManager::SnapRotation, &GlobalManager::SetSnapRotation> {};
/// The headset salon's chair-height control kept enabled (on) or not, read when the table-height control starts.
class ChairHeightToggleButton : public GlobalSettingToggleButton<&GlobalManager::ChairHeightControlActive,
                                                                 &GlobalManager::SetChairHeightControlActive> {};

/// The mixed-reality switch: a flag of its own that nothing else reads.
class MRModeToggleButton : public ToggleButton {
public:
    bool IsOn() const override { return _isOn; }
    void SetIsOn(bool value) override { _isOn = value; }

private:
    bool _isOn = false;
};

}  // namespace Game
