/*
 * Keeps a palette and an index into it, which shots, touches and the preview share. A change to
 * the Session state rebuilds and shuffles the palette and picks a random entry. Index changes pass
 * through SelectColor, which wraps the index and updates the preview. A trigger press fires a ball
 * in the current colour and then steps on, while a touch applies the current colour without
 * stepping.
 */
#include "customer_work/tools/SkinColorGun.h"

#include "core/content/Character.h"
#include "core/customers/CharacterBase.h"
#include "core/utils/CollectionUtils.h"
#include "customer_work/tools/SkinColorBall.h"
#include "engine/math/Random.h"

namespace Game {

void SkinColorGun::OnStarted() {
    availableColors.reserve(16);
    _grabbableSceneEvents = GetComponent<Voq::GrabbableSceneEvents>();
    _colorPreview = GetComponentInChildren<SkinColorGunPreview>(true);
    if (SkinColorGunPreview* preview = _colorPreview.Get()) preview->Initialize(this);
    _skinColorBodyTrigger = GetComponentInChildren<SkinColorBodyTrigger>(true);
    if (SkinColorBodyTrigger* trigger = _skinColorBodyTrigger.Get()) {
        // With touching disallowed at start the whole touch object is switched off;
        // OnTouchCharacter tests the flag again for later changes.
        trigger->GetGameObject()->SetActive(allowTouchToCharacter);
        _touch = trigger->onTouchCharacter.SubscribeScoped([this](CharacterBase* c) { OnTouchCharacter(c); });
    }
    if (GameManager* manager = GameManager::Instance())
        _gameState =
                manager->OnGameStateChanged().SubscribeScoped([this](GameManager::State s) { OnGameStateChanged(s); });
    if (Voq::GrabbableSceneEvents* events = _grabbableSceneEvents.Get()) {
        engine::Ref<SkinColorGun> self(this);
        _trigger = events->onTriggerDown.AddListener([self] {
            // The flag is tested here and not in Fire, so a direct call to Fire shoots regardless
            // of it.
            if (auto* gun = self.Get(); gun && gun->allowSpawnProjectiles) gun->Fire();
        });
    }
}

void SkinColorGun::OnDestroyed() {
    // This listener is held by a plain id and has to be removed by hand, unlike the two scoped
    // subscriptions.
    if (Voq::GrabbableSceneEvents* events = _grabbableSceneEvents.Get()) events->onTriggerDown.RemoveListener(_trigger);
}

void SkinColorGun::OnGameStateChanged(GameManager::State state) {
    if (state == GameManager::State::Session) InitializeNewColors();
}

void SkinColorGun::InitializeNewColors() {
    // Cleared before the customer is looked up, so without a customer the palette stays empty and
    // the old colours are gone.
    availableColors.clear();
    GameManager* manager = GameManager::Instance();
    if (auto character = manager ? manager->CurrentCharacter() : nullptr) {
        // Duplicates are kept: a tone found in both lists gets two entries and is twice as likely
        // to be picked.
        for (const auto& c : character->SandboxSkinTones()) availableColors.push_back(c);
        for (const auto& c : character->CreativeCharMenuSkinTones()) availableColors.push_back(c);
    }
    if (availableColors.empty()) return;
    ::CollectionUtils::Shuffle(availableColors);
    SelectColor(engine::Random::Range(0, static_cast<int>(availableColors.size())));
}

// Wraps to the opposite end and is no modulo: with 5 colours, -1 gives 4, while 5 and 7 both give
// 0. An empty palette gives 0, which callers must not use as an index.
int SkinColorGun::NormalizeColorIndex(int index) const {
    const int last = static_cast<int>(availableColors.size()) - 1;
    if (last < 0) return 0;
    if (index < 0) return last;
    if (index > last) return 0;
    return index;
}

engine::Color32 SkinColorGun::CurrentColor() const {
    if (availableColors.empty()) return engine::Color32(255, 255, 255, 255);
    return availableColors[static_cast<std::size_t>(NormalizeColorIndex(currentColorIndex))];
}

void SkinColorGun::SelectColor(int index) {
    if (availableColors.empty()) return;
    currentColorIndex = NormalizeColorIndex(index);
    if (SkinColorGunPreview* preview = _colorPreview.Get()) preview->SetColor(CurrentColor());
}

engine::GameObject* SkinColorGun::Fire() {
    const engine::GameObject* original = bulletTemplate.Get();
    const engine::Transform* spawn = bulletSpawnPoint.Get();
    // A shot that returns null here leaves the colour as it was and plays no sound.
    if (availableColors.empty() || !original || !spawn) return nullptr;
    engine::GameObject* bullet = engine::Object::Instantiate(original, spawn->Position(), spawn->Rotation());
    if (!bullet) return nullptr;
    bullet->SetActive(true);
    if (SkinColorBall* ball = bullet->GetComponent<SkinColorBall>()) ball->Initialize(CurrentColor());
    if (engine::AudioSource* sfx = bulletSpawnSfx.Get()) sfx->Play();
    // Comes after Initialize, so the ball carries the colour that the preview showed before the
    // shot.
    SelectNextColor();
    return bullet;
}

void SkinColorGun::OnTouchCharacter(CharacterBase* character) {
    if (!allowTouchToCharacter || !character || availableColors.empty()) return;
    character->SmoothSetSkinColor(CurrentColor(), 0.3f);
}

}  // namespace Game
