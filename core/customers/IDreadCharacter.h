#pragma once

#include "core/content/DreadSetData.h"

namespace engine {
class Transform;
}

namespace Game {

/// The dread rig of a customer, found among its children: live dread stems, their static preview, and the hair
/// under their roots. The dreads subsystem implements it; a customer without one sets hasNoDreadSetup.
class IDreadCharacter {
public:
    virtual ~IDreadCharacter() = default;
    /// Destroys the live dread stems of this character.
    virtual void RemoveDreads() = 0;
    /// One live stem per record under container, or under the character's default container when null.
    virtual void CreateDreads(const DreadSetData& set, bool clearHair, engine::Transform* container) = 0;
    /// Clears the hair and paints the stem colour around every stem's root.
    virtual void ClearHairOnly(const DreadSetData& set) = 0;
    /// Reads the hair colour at every stem's root into its record.
    virtual void UpdateDreadColorFromHair(DreadSetData& set) = 0;
    /// True when the character wears live dreads.
    virtual bool CheckHasDreads() const = 0;
    /// The live stems as records, in their order.
    virtual DreadSetData LiveDreads() const = 0;
    /// Shows set as a static preview (nothing when it is already shown; none or the empty set show nothing).
    virtual void InitPreview(const DreadSetData* set) = 0;
    /// Destroys the current preview.
    virtual void RemovePreview() = 0;
};

}  // namespace Game
