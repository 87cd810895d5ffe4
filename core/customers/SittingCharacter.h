#pragma once

#include "core/customers/CharacterBase.h"
#include "core/customers/ISpringBonesController.h"
#include "engine/render/Animator.h"

namespace engine {
class Animator;
}

namespace Game {

class SculptableHair;

/// The customer in the chair, on whom the player works.
class SittingCharacter final : public CharacterBase {
public:
    engine::Ref<ISpringBonesController> headSpringBones;  ///< feeder of the head's spring bones (authored)
    engine::Ref<ISpringBonesController> handSpringBones;  ///< feeder of the hands' spring bones (authored)

    int PropsGroup() const override { return 1; }
    /// The base steps, then the animator.
    void Initialize() override;
    /// Once per customer: a mesh collider on layer BodySurface for the body, head, right-arm and left-arm skins.
    void InitializeBodySurfaceColliders();
    bool BodySurfaceCollidersBuilt() const { return _bodySurfaceCollidersBuilt; }
    /// Every present paintable part activates its paintable texture.
    void ActivatePaintableTextures();
    /// The customer's body becomes handles of the chair (the grabbable among its parents): every grabbable child
    /// below it that belongs to no prop takes the chair as its grabbable, and its grab points join the chair's
    /// (once each; points of customers gone are dropped). Props keep their own grabbables.
    void SetupChairGrabbables();
    /// The head hair when it is a SculptableHair.
    SculptableHair* GetSculptableHair() const;
    engine::Animator* GetAnimator() const { return _animator.Get(); }
    ISpringBonesController* HeadSpringBones() const { return headSpringBones.Get(); }
    ISpringBonesController* HandSpringBones() const { return handSpringBones.Get(); }

    ENGINE_FIELDS_WITH_BASE(SittingCharacter, CharacterBase, headSpringBones, handSpringBones)

private:
    engine::Ref<engine::Animator> _animator;
    bool _bodySurfaceCollidersBuilt = false;
};

}  // namespace Game
