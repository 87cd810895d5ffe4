#pragma once

#include <unordered_set>

#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"

namespace Game {

/// A hand's candidate finder that offers only visible remote candidates (their first mesh renderer seen by a
/// camera), and can forget every candidate at once.
class CustomGrabbablesInTrigger : public Voq::GrabbablesInTrigger {
public:
    /// Clears the near and remote candidates and both closest references.
    void ClearRemoteGrabbables();
    /// Refuses a missing, non-remote or invisible candidate; adds the pair unless the collider is a key already.
    void AddValidRemoteGrabbable(engine::Collider* collider, Voq::Grabbable* grabbable) override;
    /// Whether the grabbable's first mesh renderer (on or below it) is in some camera's view; an object without
    /// one counts as not visible (logged once per object).
    bool IsVisible(Voq::Grabbable& grabbable);

private:
    std::unordered_set<int> _warnedNoRenderer;
};

/// Moves its own transform under newParent when it starts, keeping the world pose.
class Deparent : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> newParent;

    void OnStarted() override;

    ENGINE_FIELDS(Deparent, newParent)
};

}  // namespace Game
