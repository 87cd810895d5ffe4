/*
 * Walks the player from joystick axes along the camera's heading and glides it back to its
 * starting pose when the game reaches Results. OnStarted has to run before either is useful,
 * because it caches the camera transform that Move steers by and the pose that MoveToDefaultPose
 * returns to. When a character controller is set, both the walk and the return act through it or
 * its transform, otherwise on the player's own transform.
 */
#include "mobile/input/MobilePlayer.h"

#include <cmath>

#include "core/session/GameManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/tools/MobileGrabber.h"

namespace Game::Mobile {

namespace {

// Dropping y and normalizing again keeps the walking speed independent of the camera's pitch: a
// forward of (0, -0.87, 0.5) becomes (0, 0, 1), not half a step.
engine::Vector3 Horizontal(engine::Vector3 v) { return engine::Vector3(v.x, 0.0f, v.z).Normalized(); }

}  // namespace

ActiveToolController* MobilePlayer::GetActiveToolController() const {
    const MobileGrabber* g = grabber.Get();
    return g ? g->GetActiveToolController() : nullptr;
}

ActiveToolHolder* MobilePlayer::ToolHolder() const {
    const MobileGrabber* g = grabber.Get();
    return g ? g->ToolHolder() : nullptr;
}

ActivePropHolder* MobilePlayer::PropHolder() const {
    const MobileGrabber* g = grabber.Get();
    return g ? g->PropHolder() : nullptr;
}

engine::Transform* MobilePlayer::Moved() const {
    engine::CharacterController* c = characterController.Get();
    return c ? c->GetTransform() : GetTransform();
}

void MobilePlayer::OnStarted() {
    if (MobilePlayerCamera* c = cam.Get())
        if (engine::Camera* camera = c->Camera()) _cameraTransform = camera->GetTransform();
    engine::Transform* moved = Moved();
    _defaultWorldPose = engine::Pose(moved->Position(), moved->Rotation());
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<MobilePlayer> self(this);
    // The callback may run later, so it holds a Ref and looks up both the player and the manager
    // again instead of keeping raw pointers.
    manager->RunWhenReady([self] {
        MobilePlayer* p = self.Get();
        GameManager* m = GameManager::Instance();
        if (!p || !m) return;
        p->_stateChanged = m->OnGameStateChanged().SubscribeScoped([self](GameManager::State state) {
            if (MobilePlayer* q = self.Get(); q && state == GameManager::State::Results) q->MoveToDefaultPose();
        });
        // The subscription reports later changes only, so a session already in Results is handled
        // here.
        if (m->CurrentState() == GameManager::State::Results) p->MoveToDefaultPose();
    });
}

void MobilePlayer::MoveToDefaultPose() {
    // Killed before the start pose is read, so two returns never write the same transform.
    _moveToDefaultPoseAction.Kill();
    engine::Transform* moved = Moved();
    const engine::Pose start(moved->Position(), moved->Rotation());
    const engine::Pose goal = _defaultWorldPose;
    engine::Ref<engine::Transform> target(moved);
    _moveToDefaultPoseAction = engine::Tween::Value(0.0f, 1.0f, 0.2f, [target, start, goal](float t) {
        engine::Transform* tr = target.Get();
        if (!tr) return;
        const float c = std::clamp(t, 0.0f, 1.0f);
        tr->SetPositionAndRotation(start.position + (goal.position - start.position) * c,
                                   engine::Quaternion::LerpUnclamped(start.rotation, goal.rotation, t));
    });
    _moveToDefaultPoseAction.SetLink(moved->GetGameObject());
}

bool MobilePlayer::Move(float horizontal, float vertical, float speedMultiplier) {
    // The curve sees magnitudes only and the sign is put back below, so it needs to cover just
    // 0..1: with the linear default, -0.5 gives 0.5 and then -0.5 again.
    const float ex = moveEase.Evaluate(std::fabs(horizontal));
    const float ey = moveEase.Evaluate(std::fabs(vertical));
    if (ex < 0.01f && ey < 0.01f) return false;
    engine::Transform* camera = _cameraTransform.Get();
    const engine::Vector3 forward = camera ? Horizontal(camera->Forward()) : engine::Vector3::Forward();
    const engine::Vector3 right = camera ? Horizontal(camera->Right()) : engine::Vector3::Right();
    const float sx = horizontal < 0.0f ? -ex : ex;
    const float sy = vertical < 0.0f ? -ey : ey;
    // At full deflection, a multiplier of 1 and 30 frames a second, this is 0.95 / 30, about 0.032
    // m.
    const float step = moveSpeed * speedMultiplier * engine::Time::DeltaTime();
    const engine::Vector3 motion = (forward * sy + right * sx) * step;
    if (engine::CharacterController* c = characterController.Get())
        c->Move(motion);
    else
        GetTransform()->SetPosition(GetTransform()->Position() + motion);
    _onMoved.Invoke();
    return true;
}

}  // namespace Game::Mobile
