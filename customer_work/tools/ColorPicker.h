#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"

namespace Voq {
class PointerEvents;
}

namespace Game {

/// A swatch of the headset's hand-colour choice: a pointer click makes its hand material the saved one; hovering
/// shows its outline (the image of its first child); its selected marker (its second child) is on exactly while
/// the saved hand material is its own.
class ColorPicker : public engine::MonoBehaviour {
public:
    int handMaterialID = 0;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> hoverSFX;
    std::shared_ptr<engine::AudioClip> selectSFX;

    void ChangeOutline(bool enabled);
    /// Saves the swatch's hand material, reports "select_hand_color" and plays the select sound.
    void OnClick();
    void OnPointerEnter();
    void OnPointerExit() { ChangeOutline(false); }
    bool MarkerShown() const;

    ENGINE_FIELDS(ColorPicker, handMaterialID, audioSource, hoverSFX, selectSFX)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void UpdateMarker();
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<engine::Image> _outline;
    engine::Ref<engine::GameObject> _selectedMarker;
    engine::Ref<Voq::PointerEvents> _events;
    engine::SubscriptionId _click = 0, _enter = 0, _exit = 0;
    engine::ScopedSubscription _settingsChanged;
};

}  // namespace Game
