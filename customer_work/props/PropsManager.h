#pragma once

#include <vector>

#include "core/content/PropID.h"
#include "core/session/IPropsManager.h"
#include "core/utils/Singleton.h"
#include "engine/core/Ref.h"

namespace Game {

class Prop;
class PropSlotBase;

/// Searches over a list of slots.
class PropsHelper {
public:
    /// The first slot whose props include that very prop; false (slot null) when none.
    static bool FindPropSlot(const std::vector<engine::Ref<PropSlotBase>>& slots, const Prop* prop,
                             PropSlotBase*& slot);
};

/// The scene's list of prop slots, in registration order; every search returns the first match in that order.
class PropsManager final : public Quendal::Utils::Singleton<PropsManager>, public IPropsManager {
public:
    PropsManager() { _allPropSlots.reserve(16); }

    const std::vector<engine::Ref<PropSlotBase>>& AllPropSlots() const { return _allPropSlots; }
    /// Ignored when registered already.
    void RegisterPropSlot(PropSlotBase* slot);
    void UnregisterPropSlot(PropSlotBase* slot);
    /// Initialize on every active stand slot of the scene.
    void ForceInitScenePropSlots() override;
    /// Every other exclusive slot hides exceptProps (when its mask matches) or shows all of its own props.
    void ShowExclusiveProps(PropSlotBase* exceptSlot, PropID exceptProps);
    /// The same-id copy in another customer slot of the same group as the slot owning prop; null when none.
    Prop* FindFreePropCopy(Prop* prop);
    /// The first slot whose zone holds the prop's grabbable.
    bool FindHoldSlot(Prop* prop, PropSlotBase*& slot);
    /// The first stand slot whose mask contains every bit of id.
    bool FindHoldStandSlot(PropID id, PropSlotBase*& slot);
    /// Held props dropped (stand props snapped back); loose stand props back on their empty stands.
    void ForceReleaseProps() override;

private:
    std::vector<engine::Ref<PropSlotBase>> _allPropSlots;
};

}  // namespace Game
