#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
}

namespace Game {

/// Fades a scroll bar in (to alpha 0.2) while the pointer is over it and out when it leaves. A new fade does not
/// stop an older one; the later one wins in each frame both run.
class ScrollBarHover : public engine::MonoBehaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    static constexpr float HoverAlpha = 0.2f;

    bool isHovering = false;
    float duration = 0.3f;

    void OnStarted() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    ENGINE_FIELDS(ScrollBarHover, isHovering, duration)

private:
    engine::Routine Fade(bool hover);
    engine::Ref<engine::Image> image;
};

}  // namespace Game
