#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq {
class Grabbable;
class Grabber;
}  // namespace Voq

namespace Voq::Samples {

/// Hands the player fresh ammunition for the gun the other hand holds: shells for a "Shotgun", clips for a "Rifle"
/// or a "Pistol", while its counters last. Its visible object shows only while a hand holds such a gun.
class AmmoDispenser : public engine::MonoBehaviour {
public:
    engine::Ref<Grabber> LeftGrabber;
    engine::Ref<Grabber> RightGrabber;
    engine::Ref<engine::GameObject> AmmoDispenserObject;
    engine::Ref<engine::GameObject> PistolClip;
    engine::Ref<engine::GameObject> ShotgunShell;
    engine::Ref<engine::GameObject> RifleClip;
    int CurrentPistolClips = 5;
    int CurrentRifleClips = 5;
    int CurrentShotgunShells = 30;

    void OnFrame() override;
    /// Puts a new magazine or shell in the grabber's hand (wired to authored grab events).
    /// A copy of original in grabber's hand, its grab rings dropped, at its grab offset; null when the copy has no
    /// Grabbable.
    static Grabbable* HandOut(const engine::GameObject& original, Grabber& grabber);
    void GrabAmmo(Grabber* grabber);
    /// Gives one back to the counter the name matches ("Shotgun", else "Rifle", else "Pistol").
    virtual void AddAmmo(const std::string& AmmoName);

    ENGINE_FIELDS(AmmoDispenser, LeftGrabber, RightGrabber, AmmoDispenserObject, PistolClip, ShotgunShell, RifleClip,
                  CurrentPistolClips, CurrentRifleClips, CurrentShotgunShells)

protected:
    /// The template to hand out, taken from its counter; null when no held gun has ammunition left.
    engine::GameObject* GetAmmo();
};

}  // namespace Voq::Samples
