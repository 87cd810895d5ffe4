#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace Game {

/// A floating text under a chapter entry that could rise from a click point. Showing is switched off in this
/// game (CanShow is false), so a click shows nothing; a running show can still be cancelled.
class ClickButtonTextFeedback : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> textToMove;

    static constexpr bool CanShow() { return false; }

    void OnClick();
    void OnClick(engine::Transform* from);
    void OnClick(engine::Vector3 position);
    void CancelShowAction();
    void SetTextVisible(bool visible);

    ENGINE_FIELDS(ClickButtonTextFeedback, textToMove)

private:
    engine::Tween _showAction;
};

}  // namespace Game
