#pragma once

#include "core/customers/CharacterBase.h"
#include "engine/render/Animator.h"

namespace engine {
class Animator;
}

namespace Game {

class SculptableHair;

/// The customer in the chair, on whom the player works.
class SittingCharacter final : public CharacterBase {
public:
    int PropsGroup() const override { return 1; }
    /// The base steps, then the animator.
    void Initialize() override;
    /// Once per customer: a mesh collider on layer BodySurface for the body, head, right-arm and left-arm skins.
    void InitializeBodySurfaceColliders();
    bool BodySurfaceCollidersBuilt() const { return _bodySurfaceCollidersBuilt; }
    /// Every present paintable part activates its paintable texture.
    void ActivatePaintableTextures();
    /// The head hair when it is a SculptableHair.
    SculptableHair* GetSculptableHair() const;
    engine::Animator* GetAnimator() const { return _animator.Get(); }

private:
    engine::Ref<engine::Animator> _animator;
    bool _bodySurfaceCollidersBuilt = false;
};

}  // namespace Game
