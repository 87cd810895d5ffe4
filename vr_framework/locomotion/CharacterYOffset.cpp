/*
 * Offsets the object against its parent's local height: a parent at 0.25 puts it at -1.25, and no
 * parent gives -1.
 */
#include "vr_framework/locomotion/CharacterYOffset.h"

#include "engine/core/Transform.h"

namespace Voq {

void CharacterYOffset::OnLateFrame() {
    engine::Transform* t = GetTransform();
    const engine::Transform* parent = t->Parent();
    const float parentHeight = parent ? parent->LocalPosition().y : 0.0f;
    const engine::Vector3 local = t->LocalPosition();
    t->SetLocalPosition(engine::Vector3(local.x, -1.0f - parentHeight, local.z));
}

}  // namespace Voq
