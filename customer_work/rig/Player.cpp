/*
 * Ties the two hands, the teleport and the saved settings together on the player's object. The
 * first enabling applies the settings to turning, locomotion and hand colour and subscribes to
 * later changes, and destruction undoes the subscriptions. Recentring goes through TeleportTo,
 * which hands the destination to the teleport component found among the children.
 */
#include "customer_work/rig/Player.h"

#include "core/analytics/GameplayEventSenders.h"
#include "core/io/Loaders.h"
#include "customer_work/rig/AdvancedPlayerTeleport.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/locomotion/PlayerRotation.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"

namespace Game {

std::array<Hand*, 2> Player::Hands() {
    // The pair is taken from leftHand and rightHand on the first call and then kept, so a hand
    // assigned later does not appear here. Either entry may be null.
    if (!_handsBuilt) {
        _hands = {engine::Ref<Hand>(leftHand.Get()), engine::Ref<Hand>(rightHand.Get())};
        _handsBuilt = true;
    }
    return {_hands[0].Get(), _hands[1].Get()};
}

bool Player::IsHoldingAnything() {
    for (Hand* hand : Hands())
        if (hand && hand->IsHoldingAnything()) return true;
    return false;
}

AdvancedPlayerTeleport* Player::Teleport() const { return GetComponentInChildren<AdvancedPlayerTeleport>(true); }

void Player::TeleportTo(PlayerTeleportDestination* destination) {
    if (AdvancedPlayerTeleport* teleport = Teleport()) teleport->DoTeleport(destination);
}

void Player::OnEnabled() {
    if (_started) return;
    _started = true;
    PlayerTeleportationCache = Cacheable<PlayerTeleportation>([] { return PlayerTeleportation::Instance(); });
    HideRecenter();
    // Turning and locomotion take their settings here once; the subscription below renews the hand
    // colour alone.
    const IO::Loaders::Settings& settings = *IO::Loaders::settings;
    if (auto* rotation = GetComponent<Voq::PlayerRotation>()) {
        rotation->RotationType = settings.snapRotate ? Voq::RotationMechanic::Snap : Voq::RotationMechanic::Smooth;
        rotation->AllowInput = settings.extraControls;
    }
    if (auto* locomotion = GetComponent<Voq::SmoothLocomotion>()) locomotion->AllowInput = settings.extraControls;
    _settingsChanged = IO::Loaders::OnSettingsChanged.Subscribe([this] { ChangeHandColor(); });
    _afterRotate = Voq::PlayerRotation::OnAfterRotate().Subscribe([this] { OnAfterRotate(); });
    // The event reports later changes only, so the present colour is applied by hand.
    ChangeHandColor();
}

void Player::OnDestroyed() {
    // Both events outlive the player and hold callbacks that capture `this`, which must not be
    // called after destruction.
    if (_settingsChanged) IO::Loaders::OnSettingsChanged.Unsubscribe(_settingsChanged);
    if (_afterRotate) Voq::PlayerRotation::OnAfterRotate().Unsubscribe(_afterRotate);
    _settingsChanged = _afterRotate = 0;
}

void Player::ChangeHandColor() {
    const int index = IO::Loaders::settings->HandMaterialID();
    // The colour index comes from the saved settings: one outside the authored list leaves the hands as they are.
    if (index < 0 || index >= static_cast<int>(handMaterials.size())) return;
    const std::shared_ptr<engine::Material>& material = handMaterials[static_cast<std::size_t>(index)];
    for (Hand* hand : {static_cast<Hand*>(rightHand.Get()), static_cast<Hand*>(leftHand.Get())})
        if (engine::Renderer* r = hand ? hand->HandRenderer() : nullptr) r->SetSharedMaterial(material);
}

void Player::OnAfterRotate() {
    Lumbrix::Analytics::PlayerRotationAnalytics::TrackPlayerRotationEvent(IO::Loaders::settings->snapRotate);
}

void Player::HideRecenter() {
    if (engine::GameObject* ui = recenterUI.Get()) ui->SetActive(false);
    // Emptying the slider makes the next recentring start from zero.
    if (engine::Slider* fill = recenterFillSlider.Get()) fill->SetValue(0.0f);
}

void Player::RecenterScene() {
    engine::Log::Info("RECENTERING SCENE");
    HideRecenter();
    // Without a PlayerTeleportation the prompt is hidden but the player stays in place.
    if (PlayerTeleportation* places = PlayerTeleportationCache.Value())
        TeleportTo(places->playerTeleportAtBeginning.Get());
}

void Player::CancelRecenter() { HideRecenter(); }

}  // namespace Game
