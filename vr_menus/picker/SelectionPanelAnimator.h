/*
 * Holds the slide settings and the one running tween of a side panel, so that a new show, a hide
 * or destruction can stop the previous slide.
 */
#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace Game {

/// Slides a side panel out to visibleXPos when shown; hiding is instant.
class SelectionPanelAnimator : public engine::MonoBehaviour {
public:
    float visibleXPos = 0.018f;
    float showDuration = 0.25f;
    // OutBack overshoots the target slightly before settling, so the panel briefly passes
    // visibleXPos.
    engine::Ease showEase = engine::Ease::OutBack;

    void SetPanelVisible(bool isVisible, bool instant);
    void ShowPanel(bool instant);
    void CancelChangeVisibilityAction() { _changeVisibilityAction.Kill(); }

    void OnDestroyed() override { CancelChangeVisibilityAction(); }

    ENGINE_FIELDS(SelectionPanelAnimator, visibleXPos, showDuration, showEase)

private:
    engine::Tween _changeVisibilityAction;
};

}  // namespace Game
