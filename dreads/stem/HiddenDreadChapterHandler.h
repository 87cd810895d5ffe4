#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Game {

/// For scene objects that belong to the dread chapter: destroys, hides or moves its object once when activated.
/// Its readiness check does nothing, so it never acts by itself; scene content may bind the activation to an event.
class HiddenDreadChapterHandler : public engine::MonoBehaviour {
public:
    enum class Strategy { Destroy = 0, Hide = 1, Displace = 2 };

    Strategy strategy = Strategy::Destroy;
    /// World offset of the Displace strategy.
    engine::Vector3 displacement;

    ENGINE_FIELDS(HiddenDreadChapterHandler, strategy, displacement)

    void OnStarted() override;
    void OnEnabled() override;
    /// Applies the strategy, once per object; an unknown strategy throws std::out_of_range naming it.
    void TryActivateStrategy();
    /// The chapter check, run when the game is ready: nothing to check.
    void CheckAndHandleHiddenDreadChapter() {}
    bool WasActivated() const { return _wasActivated; }

private:
    bool _wasActivated = false;
};

}  // namespace Game
