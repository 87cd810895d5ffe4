#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Transform;
}  // namespace engine

namespace Game::Mobile {

class MobileActiveToolProjection;
class MobilePlayerCamera;

/// The round countdown shown at the tool's projection on the hair while the tool glides onto it.
class TurnOnTimerView final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> fillImage;   ///< radial fill
    engine::Ref<engine::Transform> offset;  ///< scaled with the tool size
    float minSize = 1.0f;
    float maxSize = 2.0f;

    /// Shows (fading in over 0.25 s) or hides the view.
    void SetActive(bool active);
    /// At the projection's screen position as the player camera sees it.
    void MoveToProjectionPoint(const MobileActiveToolProjection& projection, const MobilePlayerCamera& cam);
    /// Fill := 1 - t; hides itself at t >= 1.
    void SetTime(float time01);
    void UpdateSize(float normalizedToolSize);

    void OnStarted() override;

    ENGINE_FIELDS(TurnOnTimerView, canvasGroup, fillImage, offset, minSize, maxSize)

private:
    bool _shown = false;
    engine::Tween _showAction;
    engine::ScopedSubscription _sizeChanged;
};

}  // namespace Game::Mobile
