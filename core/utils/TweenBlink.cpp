#include "core/utils/TweenBlink.h"

#include "engine/tween/Sequence.h"

namespace Game::Utils {

void TweenBlink::OnStarted() {
    if (!target) target = GetGameObject();
    engine::Ref<engine::GameObject> blinking = target;
    engine::Sequence s = engine::Sequence::Create();
    s.AppendCallback([blinking] {
        if (blinking) blinking->SetActive(true);
    });
    s.AppendInterval(visibleTime);
    s.AppendCallback([blinking] {
        if (blinking) blinking->SetActive(false);
    });
    s.AppendInterval(invisibleTime);
    s.SetCycles(cycles, engine::CycleMode::Restart).SetEase(engine::Ease::Linear);
    // Blinking itself off must not stop the blink, so the sequence lives as long as the component.
    s.SetLink(this);
}

}  // namespace Game::Utils
