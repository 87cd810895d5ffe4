/*
 * Keeps a display stocked by chaining copies: each copy carries a one-time hook that, on its first
 * grab, makes another from the same template.
 */
#include "dreads/tools/DreadStand.h"

#include "dreads/stem/DreadStemAttachment.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransformTween.h"

namespace Game {

DreadStemAttachment* DreadStand::CreateCopy(DreadStemAttachment* attachProto) {
    if (!attachProto) return nullptr;
    // Held as a Ref because the grab may come long after; if the template is gone by then, no new
    // copy is made.
    engine::Ref<DreadStemAttachment> proto = attachProto;
    engine::Transform* source = attachProto->GetTransform();
    engine::GameObject* copy = engine::Object::Instantiate(attachProto->GetGameObject(), source->Position(),
                                                           source->Rotation(), source->Parent());
    auto* item = copy->GetComponent<DreadStemAttachment>();
    item->SetOnNextGrabOneTimeHook([proto] {
        if (DreadStemAttachment* templ = proto.Get()) CreateCopy(templ);
    });
    copy->SetActive(true);
    // Zero before the tween, so the copy does not flash at full size. OutBack overshoots 1 briefly
    // before settling there.
    copy->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    engine::TransformTween::Scale(copy->GetTransform(), engine::Vector3::One(), kAppearDuration)
            .SetEase(engine::Ease::OutBack)
            .SetLink(copy);
    return item;
}

}  // namespace Game
