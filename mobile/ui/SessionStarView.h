#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace Game::Mobile::LevelInfo {

/// One star of the session's progress: an active and an inactive look, and a pop (it grows to 1.5 and back in
/// 1 s) when it turns active.
class SessionStarView final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> activeView;
    engine::Ref<engine::GameObject> inactiveView;

    /// The active look's own active flag.
    bool IsActive() const;
    /// Shows the active look and hides the inactive one when isActive, the reverse otherwise.
    void SetIsActive(bool isActive);
    /// Sets the look and pops the star when it turns active.
    void SetActive(bool isActive);
    /// Stops the pop and resets the scale when not active; pops when it turns active; nothing when it was already.
    void TryToAnimate(bool isActive, bool wasActive);

    void OnCreated() override;

    ENGINE_FIELDS(SessionStarView, activeView, inactiveView)

private:
    engine::Tween _showActiveAction;
};

}  // namespace Game::Mobile::LevelInfo
