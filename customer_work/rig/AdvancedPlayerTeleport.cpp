/*
 * Works out the move from the head but applies it to the rig, since the head follows the rig. A
 * request only starts a coroutine; positions are read after the end-of-frame wait, so they are
 * that frame's final ones.
 */
#include "customer_work/rig/AdvancedPlayerTeleport.h"

#include <cmath>

#include "customer_work/rig/PlayerTeleportDestination.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Game {

namespace {
// fmod keeps the sign, so -30 needs the added turn to become 330, while 450 simply gives 90.
float Yaw(const engine::Transform& t) {
    float y = std::fmod(t.EulerAngles().y, 360.0f);
    return y < 0.0f ? y + 360.0f : y;
}
}  // namespace

Voq::VoqPlayerController* AdvancedPlayerTeleport::PlayerController() const {
    return GetComponent<Voq::VoqPlayerController>();
}

void AdvancedPlayerTeleport::DoTeleport(PlayerTeleportDestination* destination) {
    StartCoroutine(TeleportAtEndOfFrame(destination));
}

engine::Routine AdvancedPlayerTeleport::TeleportAtEndOfFrame(engine::Ref<PlayerTeleportDestination> destination) {
    co_await engine::Wait::EndOfFrame();
    // The destination may have been destroyed during the wait, so it is resolved only now.
    const PlayerTeleportDestination* target = destination.Get();
    const Voq::VoqPlayerController* controller = PlayerController();
    const engine::Transform* head = controller ? controller->CenterEyeAnchor.Get() : nullptr;
    if (!target || !head) co_return;
    engine::Transform* rig = GetTransform();
    const engine::Vector3 h = head->Position();
    const engine::Vector3 d = target->GetTransform()->Position();
    const engine::Vector3 r = rig->Position();
    // With the head at x 2, the rig at 1.5 and the destination at 5, the rig goes to 4.5 and the
    // head lands on 5.
    rig->SetPosition(engine::Vector3(d.x - h.x + r.x, r.y, d.z - h.z + r.z));
    if (target->ForcePlayerRotation)
        rig->RotateAround(rig->Position(), engine::Vector3::Up(), Yaw(*target->GetTransform()) - Yaw(*head));
}

}  // namespace Game
