#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

class InkTabletColorSelector;

/// One ink cup on the tablet: the machine's needle dipped in takes its colour (or becomes an eraser).
class InkContainer : public engine::MonoBehaviour {
public:
    static constexpr const char* ColorProperty = "_BaseColor";

    engine::Color color{0, 0, 0, 1};
    bool isEraser = false;
    std::vector<engine::Ref<engine::Renderer>> coloredRenderers;
    engine::Ref<engine::MeshRenderer> selectorRenderer;
    bool isSelected = false;
    engine::Ref<InkTabletColorSelector> tabletSelector;  ///< found among the ancestors when first enabled

    void OnTriggerEnter(engine::Collider& other) override;

    ENGINE_FIELDS(InkContainer, color, isEraser, coloredRenderers, selectorRenderer)

protected:
    void OnStarted() override;
};

}  // namespace Game
