#pragma once

#include <vector>

#include "core/content/DreadSetData.h"
#include "core/customers/IDreadCharacter.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Game {

class CharacterBase;
class DreadEvalArea;
class DreadGrowSurface;
class DreadRegistry;
class DreadSetPreview;
class DreadStem;

/// The dread side of one customer: owns the container of the live stems, creates and removes them from a dread
/// set, clears and recolours the head hair under them, captures them back into a set, and knows the customer's
/// grow surfaces, preview and evaluation area.
class DreadCharacter : public engine::MonoBehaviour, public IDreadCharacter {
public:
    engine::Ref<DreadSetPreview> dreadPreview;
    /// Default parent of the live stems and frame of the stored poses.
    engine::Ref<engine::Transform> dreadContainer;
    engine::Ref<DreadEvalArea> evalArea;

    ENGINE_FIELDS(DreadCharacter, dreadPreview, dreadContainer, evalArea)

    void OnCreated() override;
    /// Throws "DreadRegistry instance is not available." without a registry.
    void OnEnabled() override;
    void OnDisabled() override;

    DreadSetPreview* DreadPreview() const { return dreadPreview.Get(); }
    engine::Transform* DreadContainer() const { return dreadContainer.Get(); }
    DreadEvalArea* EvalArea() const { return evalArea.Get(); }
    const std::vector<DreadGrowSurface*>& GrowSurfaces() const { return _growSurfaces; }
    CharacterBase* Character() const { return _character; }
    bool CheckContainsGrowSurface(const DreadGrowSurface* surface) const;

    /// The stems as a set in this character's frame, in array order.
    DreadSetData Capture(const std::vector<DreadStem*>& stems) const;

    void CreateDreads(const DreadSetData& set, bool clearHair, engine::Transform* container) override;
    void ClearHairOnly(const DreadSetData& set) override;
    void UpdateDreadColorFromHair(DreadSetData& set) override;
    bool CheckHasDreads() const override;
    void RemoveDreads() override;
    /// The registered stems of this character as a set (empty without any).
    DreadSetData LiveDreads() const override;
    void InitPreview(const DreadSetData* set) override;
    void RemovePreview() override;
    /// Clears the head hair's dread mask and rebuilds its composite now; the stems repaint their dots after this
    /// frame's updates.
    void ForceResetDreadGrowMask();

private:
    engine::Transform* ContainerOr(engine::Transform* container) const;

    std::vector<DreadGrowSurface*> _growSurfaces;
    CharacterBase* _character = nullptr;
    engine::Ref<DreadRegistry> _dreadRegistry;
};

}  // namespace Game
