#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Game::Mobile {

/// Keeps a UI rectangle as wide as the distance between two UI points (in canvas units) plus an extra width, so a
/// bar spans two markers however they move.
class UIWidthDistanceConstraint final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> target;  ///< own rectangle when left empty
    engine::Ref<engine::RectTransform> point1;
    engine::Ref<engine::RectTransform> point2;
    float extraWidth = 0.0f;

    /// The distance between the two points in the canvas's space; 0 without both points and a canvas.
    float CanvasDistance() const;

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(UIWidthDistanceConstraint, target, point1, point2, extraWidth)

private:
    engine::Ref<engine::RectTransform> _canvasRT;
};

}  // namespace Game::Mobile
