#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"

namespace Game::Mobile {

/// The full-screen cover between the lobby and a new customer: it hides itself autoHideDelay seconds after its last
/// Show.
class TransitionScreen final : public engine::MonoBehaviour {
public:
    float autoHideDelay = 2.2f;

    void Show();
    void SetActive(bool isActive);

    void OnDestroyed() override { _scheduledHide.Kill(); }

    ENGINE_FIELDS(TransitionScreen, autoHideDelay)

private:
    engine::Tween _scheduledHide;
};

}  // namespace Game::Mobile
