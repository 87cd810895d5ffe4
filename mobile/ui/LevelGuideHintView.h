#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Mobile {

/// The guide that takes a new player through the end of the first customer, after the control tutorials: once the
/// held tool has worked and is off again, it points at the put-down button; once a tool has been put down after
/// working, it points at the finish button. Only on its level, and only while no tutorial hint of the same moment
/// shows.
class LevelGuideHintView final : public engine::MonoBehaviour {
public:
    enum class Step { PutDown = 0, Finish = 1 };

    engine::Ref<engine::GameObject> content;   ///< shown while the step applies
    engine::Ref<engine::GameObject> textView;  ///< the step's words (shown with the content)
    int step = 0;                              ///< which Step this view guides to
    int targetLevelIndex = 1;                  ///< the 1-based level it guides on

    /// Whether the hint shows now.
    bool IsShown() const { return _shown; }

    void OnStarted() override;
    void OnFrame() override;
    /// The HUD goes with the session: the next showing belongs to a new session.
    void OnDisabled() override { _inSession = false; }

    ENGINE_FIELDS(LevelGuideHintView, content, textView, step, targetLevelIndex)

private:
    bool ShouldShow();
    void SetShown(bool shown);

    bool _shown = false;
    bool _applied = false;
    bool _inSession = false;
    bool _holding = false;
    bool _workedSinceGrab = false;     // the held tool was switched on since it was taken
    bool _workedThisSession = false;   // some tool was switched on in this session
};

}  // namespace Game::Mobile
