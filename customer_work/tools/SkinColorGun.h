#pragma once

#include <vector>

#include "core/session/GameManager.h"
#include "customer_work/tools/SkinColorBodyTrigger.h"
#include "customer_work/tools/SkinColorGunPreview.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game {

class CharacterBase;

/// The skin-colour gun: its trigger fires a colour ball that recolours the customer it reaches, and touching the
/// customer with the gun recolours them too. Its palette (the customer's sandbox and creative skin tones, shuffled)
/// is rebuilt at every session start; every shot steps to the next colour. Before the first session the palette is
/// empty and the gun does nothing.
class SkinColorGun : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> bulletTemplate;  ///< a SkinColorBall template
    engine::Ref<engine::Transform> bulletSpawnPoint;
    engine::Ref<engine::AudioSource> bulletSpawnSfx;
    bool allowSpawnProjectiles = true;
    bool allowTouchToCharacter = true;

    void SelectColor(int index);
    void SelectNextColor() { SelectColor(currentColorIndex + 1); }
    /// Fires one ball of the current colour (nothing with an empty palette); returns it.
    engine::GameObject* Fire();
    void InitializeNewColors();
    int NormalizeColorIndex(int index) const;
    /// The current colour; white with an empty palette.
    engine::Color32 CurrentColor() const;
    const std::vector<engine::Color32>& AvailableColors() const { return availableColors; }
    int CurrentColorIndex() const { return currentColorIndex; }

    ENGINE_FIELDS(SkinColorGun, bulletTemplate, bulletSpawnPoint, bulletSpawnSfx, allowSpawnProjectiles,
                  allowTouchToCharacter)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnGameStateChanged(GameManager::State state);
    void OnTouchCharacter(CharacterBase* character);

    engine::Ref<Voq::GrabbableSceneEvents> _grabbableSceneEvents;
    engine::Ref<SkinColorGunPreview> _colorPreview;
    engine::Ref<SkinColorBodyTrigger> _skinColorBodyTrigger;
    std::vector<engine::Color32> availableColors;
    int currentColorIndex = 0;
    engine::SubscriptionId _trigger = 0;
    engine::ScopedSubscription _gameState, _touch;
};

}  // namespace Game
