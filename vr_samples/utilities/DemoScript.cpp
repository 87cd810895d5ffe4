/*
 * Connects the demo scene's controls to its objects. Start records the items' poses and finds the
 * cubes, each frame sets the cubes spinning, and the remaining methods answer sliders, levers and
 * buttons. Clips and launched shots sit in lists of Refs, oldest first; an entry can outlive its
 * object, so it is checked before use, and both lists are trimmed just before something new is
 * added.
 */
#include "vr_samples/utilities/DemoScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_samples/combat/AmmoDispenser.h"
#include "vr_samples/combat/ProjectileLauncher.h"

namespace Voq::Samples {

namespace {

// Clips listed beyond this count make room by destroying the oldest loose one.
constexpr std::size_t kMaxLooseClips = 4;

// The cast cuts toward zero rather than rounding: 49.9 gives "49" and -0.5 gives "0".
std::string IntegerPart(float value) { return std::to_string(static_cast<int>(value)); }

}  // namespace

void DemoScript::OnStarted() {
    launchedObjects.clear();
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->Log("Output text here by using VRUtils.Log(\"Message Here\");");
        utils->Log("Click the Menu button to toggle this menu.");
    }
    if (engine::Transform* holder = ItemsHolder.Get())
        for (Grabbable* g : holder->GetGameObject()->GetComponentsInChildren<Grabbable>(true))
            _initalGrabbables.emplace_back(g, PosRot{g->GetTransform()->Position(), g->GetTransform()->Rotation()});
    const char* names[4] = {"GravityCube 1", "GravityCube 2", "GravityCube 3", "GravityCube 4"};
    // A cube missing from the scene leaves its Ref empty, and OnFrame skips it.
    for (int i = 0; i < 4; ++i)
        if (engine::GameObject* cube = engine::GameObject::Find(names[i]))
            _cubes[i] = cube->GetComponent<engine::Rigidbody>();
}

void DemoScript::OnFrame() {
    const engine::Vector3 spins[4] = {rotateX, rotateY, rotateZ, rotateXYX};
    // Setting the spin every frame keeps drag and collisions from slowing the cubes.
    for (int i = 0; i < 4; ++i)
        if (engine::Rigidbody* cube = _cubes[i].Get()) cube->SetAngularVelocity(spins[i]);
}

void DemoScript::UpdateSliderText(float sliderValue) {
    if (engine::Text* label = LabelToUpdate.Get()) label->SetText("Power : " + IntegerPart(sliderValue) + "%");
    // The share is taken of the initial force, not the current one, so repeated slider moves do
    // not compound. A slider at 50 gives half the initial force.
    if (ProjectileLauncher* launcher = DemoLauncher.Get())
        launcher->ProjectileForce = sliderValue / 100.0f * launcher->GetInitialProjectileForce();
}

void DemoScript::UpdateJoystickText(float leverX, float leverY) {
    if (engine::Text* label = JoystickText.Get())
        label->SetText("X : " + IntegerPart(leverX) + "\nY: " + IntegerPart(leverY));
}

void DemoScript::ResetGrabbables() {
    const engine::Transform* holder = ItemsHolder.Get();
    for (auto& [grabbable, pose] : _initalGrabbables) {
        Grabbable* g = grabbable.Get();
        // Items that were destroyed, are in a hand or have been moved out of the holder stay as
        // they are.
        if (!g || g->BeingHeld || !holder || !g->GetTransform()->IsChildOf(holder)) continue;
        g->GetTransform()->SetPositionAndRotation(pose.Position, pose.Rotation);
        if (auto* body = g->GetComponent<engine::Rigidbody>()) {
            // Without this an item would carry its old motion on from the restored pose.
            body->SetVelocity(engine::Vector3::Zero());
            body->SetAngularVelocity(engine::Vector3::Zero());
        }
    }
}

void DemoScript::GrabAmmo(Grabber* grabber) {
    // Drops at most one dead entry per call, and only at the front. With loose clips, five calls
    // list five; the sixth destroys the oldest but still lists it, making six; the seventh removes
    // that entry first.
    if (!demoClips.empty() && !demoClips.front()) demoClips.erase(demoClips.begin());
    const engine::GameObject* original = AmmoObject.Get();
    if (!original || !grabber) return;
    // Only a clip lying loose goes; one in a gun (parented) stays. Its entry leaves on the next call.
    if (demoClips.size() > kMaxLooseClips)
        if (Grabbable* oldest = demoClips.front().Get(); oldest && !oldest->GetTransform()->Parent())
            engine::Object::Destroy(oldest->GetGameObject());
    if (Grabbable* clip = AmmoDispenser::HandOut(*original, *grabber)) demoClips.emplace_back(clip);
}

void DemoScript::ShootLauncher() {
    // The check comes before the launch, so the list can hold one more than the limit. With 5, six
    // shots stay listed and the seventh removes the first. An entry leaves even when its object is
    // already gone.
    if (launchedObjects.size() > static_cast<std::size_t>(MaxLaunchedObjects)) {
        if (engine::GameObject* oldest = launchedObjects.front().Get()) engine::Object::Destroy(oldest);
        launchedObjects.erase(launchedObjects.begin());
    }
    if (ProjectileLauncher* launcher = DemoLauncher.Get())
        if (engine::GameObject* shot = launcher->ShootProjectile(launcher->ProjectileForce))
            launchedObjects.emplace_back(shot);
}

}  // namespace Voq::Samples
