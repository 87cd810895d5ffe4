/*
 * Supplies ammunition from three counters and shows or hides the dispenser's object to match what
 * the hands hold. Both the visibility check in OnFrame and the choice in GetAmmo go through Holds,
 * which searches the held object's name for a word, so the object names decide which gun counts. A
 * grab runs from GrabAmmo to GetAmmo, which charges a counter and picks the template, and then to
 * HandOut, which makes the copy and puts it in the hand. AddAmmo raises the same counters.
 */
#include "vr_samples/combat/AmmoDispenser.h"

#include "engine/core/Transform.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/RingHelper.h"

namespace Voq::Samples {

namespace {
bool Holds(const engine::Ref<Grabber>& hand, std::string_view word) {
    const Grabber* g = hand.Get();
    const Grabbable* held = g ? g->HeldGrabbable.Get() : nullptr;
    return held && held->GetGameObject()->Name().find(word) != std::string::npos;
}
}  // namespace

void AmmoDispenser::OnFrame() {
    engine::GameObject* shown = AmmoDispenserObject.Get();
    if (!shown) return;
    bool gun = false;
    for (const char* word : {"Shotgun", "Pistol", "Rifle"})
        gun = gun || Holds(LeftGrabber, word) || Holds(RightGrabber, word);
    if (shown->ActiveSelf() != gun) shown->SetActive(gun);
}

// Rules are tried in order for both hands, and an empty counter lets the search go on: with a
// shotgun at 0 shells and a pistol at 5 clips, the pistol clip is returned and 4 remain. The
// counter is a reference, so the decrement changes the member itself.
engine::GameObject* AmmoDispenser::GetAmmo() {
    struct Rule {
        const char* word;
        int& counter;
        engine::Ref<engine::GameObject>& ammo;
    };
    const Rule rules[] = {{"Shotgun", CurrentShotgunShells, ShotgunShell},
                          {"Rifle", CurrentRifleClips, RifleClip},
                          {"Pistol", CurrentPistolClips, PistolClip}};
    for (const Rule& r : rules)
        for (const engine::Ref<Grabber>* hand : {&LeftGrabber, &RightGrabber})
            if (Holds(*hand, r.word) && r.counter > 0) {
                --r.counter;
                return r.ammo.Get();
            }
    return nullptr;
}

void AmmoDispenser::GrabAmmo(Grabber* grabber) {
    if (!grabber) return;
    if (const engine::GameObject* original = GetAmmo()) HandOut(*original, *grabber);
}

Grabbable* AmmoDispenser::HandOut(const engine::GameObject& original, Grabber& grabber) {
    engine::Transform* hand = grabber.GetTransform();
    engine::GameObject* ammo = engine::Object::Instantiate(&original, hand->Position(), hand->Rotation());
    if (auto* ring = ammo->GetComponent<GrabbableRingHelper>()) {
        for (RingHelper* helper : ammo->GetComponentsInChildren<RingHelper>(true))
            engine::Object::Destroy(helper->GetGameObject());
        engine::Object::Destroy(ring);
    }
    Grabbable* grab = ammo->GetComponent<Grabbable>();
    if (!grab) return nullptr;
    // The brief parenting makes the negated grab offset count in the hand's own axes. Detaching
    // with true keeps the resulting world pose, so the grab starts from an unparented object
    // already in place.
    ammo->GetTransform()->SetParent(hand, true);
    ammo->GetTransform()->SetLocalPosition(-grab->GrabPositionOffset());
    ammo->GetTransform()->SetParent(nullptr, true);
    grabber.GrabGrabbable(grab);
    return grab;
}

void AmmoDispenser::AddAmmo(const std::string& AmmoName) {
    if (AmmoName.find("Shotgun") != std::string::npos)
        ++CurrentShotgunShells;
    else if (AmmoName.find("Rifle") != std::string::npos)
        ++CurrentRifleClips;
    else if (AmmoName.find("Pistol") != std::string::npos)
        ++CurrentPistolClips;
}

}  // namespace Voq::Samples
