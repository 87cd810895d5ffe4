#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// Shows one, three or five needles on the free-drawing machine.
class InkToolNeedlesView : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> oneNeedleView, threeNeedleView, fiveNeedleView;

    /// The view for 1, 3 or 5 needles; any other number logs a warning and shows one needle.
    void SetNeedlesAmount(int needlesAmount);
    /// Activates view and deactivates the other two.
    void ShowNeedleView(engine::GameObject* view);

    ENGINE_FIELDS(InkToolNeedlesView, oneNeedleView, threeNeedleView, fiveNeedleView)
};

}  // namespace Game
