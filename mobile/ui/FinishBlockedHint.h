#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Mobile {

/// Says beside the finish button why it does not open yet: in a session outside edit mode, while the camera-rotation
/// tutorial runs (look around first) or the pick-tool tutorial runs (take the highlighted tool first). Shows nothing
/// while finishing is open.
class FinishBlockedHint final : public engine::MonoBehaviour {
public:
    enum class Reason { None, LookAround, PickTool };

    engine::Ref<engine::GameObject> content;         ///< shown while there is a reason
    engine::Ref<engine::GameObject> lookAroundView;  ///< the words while the camera-rotation tutorial runs
    engine::Ref<engine::GameObject> pickToolView;    ///< the words while the pick-tool tutorial runs

    /// Why finishing is not open now (None when it is, or outside a session's scene mode).
    static Reason CurrentReason();
    /// The reason last shown.
    Reason ShownReason() const { return _shown; }
    /// Shows the view of a reason (none: hides the hint).
    void Show(Reason reason);

    void OnStarted() override { Show(CurrentReason()); }
    void OnFrame() override;

    ENGINE_FIELDS(FinishBlockedHint, content, lookAroundView, pickToolView)

private:
    Reason _shown = Reason::None;
    bool _applied = false;
};

}  // namespace Game::Mobile
