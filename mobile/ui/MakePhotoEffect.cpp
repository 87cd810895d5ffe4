/*
 * Chains two alpha tweens and a closing callback into one sequence on the canvas group: up from 0
 * to 1, back to 0, then deactivation. With the default times a flash lasts 1.1 seconds.
 */
#include "mobile/ui/MakePhotoEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"

namespace Game::Mobile {

void MakePhotoEffect::Show() {
    // The old flash is ended before the group is activated again, so its closing deactivation
    // can't hit the new one.
    if (_showAction.IsAlive()) _showAction.Complete();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    engine::Ref<engine::CanvasGroup> ref(group);
    auto setAlpha = [ref](float a) {
        if (engine::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
    };
    group->GetGameObject()->SetActive(true);
    _showAction = engine::Sequence::Create()
                          .Append(engine::Tween::Value(0.0f, 1.0f, showTime, setAlpha).SetEase(showEase))
                          .Append(engine::Tween::Value(1.0f, 0.0f, hideTime, setAlpha).SetEase(hideEase))
                          .AppendCallback([ref] {
                              if (engine::CanvasGroup* g = ref.Get()) g->GetGameObject()->SetActive(false);
                          })
                          .SetLink(GetGameObject());
}

}  // namespace Game::Mobile
