#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// Clicks of a drawer fed with its opening value (typically a slider's percentage): the open sound once when the
/// value falls below DrawerOpenValue, the close sound once when it rises above DrawerCloseValue; each re-arms when
/// the value moves back past its threshold.
class DrawerSound : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::AudioClip> DrawerOpenSound;
    float DrawerOpenValue = 80.0f;
    std::shared_ptr<engine::AudioClip> DrawerCloseSound;
    float DrawerCloseValue = 20.0f;

    void OnDrawerUpdate(float drawerValue);
    bool PlayedOpenSound() const { return playedOpenSound; }
    bool PlayedCloseSound() const { return playedCloseSound; }

    ENGINE_FIELDS(DrawerSound, DrawerOpenSound, DrawerOpenValue, DrawerCloseSound, DrawerCloseValue)

protected:
    bool playedOpenSound = false;
    bool playedCloseSound = false;
};

}  // namespace Voq
