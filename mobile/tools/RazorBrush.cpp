/*
 * Leaves a marker at the brush's rest pose and later measures from it to put the brush on the
 * head; until Init has run, the move does nothing.
 */
#include "mobile/tools/RazorBrush.h"

#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace Game::Mobile {

void RazorBrush::Init() {
    engine::Transform* self = GetTransform();
    engine::GameObject* point = engine::GameObject::Create(GetGameObject()->Name() + "-DefaultPoint", self->Parent());
    point->GetTransform()->SetPositionAndRotation(self->Position(), self->Rotation());
    _defaultPoint = point->GetTransform();
}

void RazorBrush::MoveToAHead(engine::MeshCollider* headCollider) {
    const engine::Transform* point = _defaultPoint.Get();
    if (!headCollider || !point) return;
    // Starting from the rest point, not the current position, keeps repeated moves from building
    // on each other.
    GetTransform()->SetPosition(engine::Physics::ClosestPoint(point->Position(), *headCollider));
}

}  // namespace Game::Mobile
