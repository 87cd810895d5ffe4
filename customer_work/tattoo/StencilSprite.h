#pragma once

#include <memory>

#include "customer_work/fixtures/ColliderButton.h"
#include "customer_work/rig/FingerHelper.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Game {

/// The designs' pictures are whole textures: a sprite that covers one (none for none).
inline std::shared_ptr<engine::Sprite> StencilSprite(const std::shared_ptr<engine::Texture2D>& picture) {
    if (!picture) return nullptr;
    return std::make_shared<engine::Sprite>(
            picture, engine::Rect(0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())));
}

/// Lets only the index fingertips press a tab or slot of the stencil selector; hands made later are found again.
inline void IndexFingersPress(ColliderButton& button, const std::vector<engine::Collider*>& fingers) {
    button.SetActivateWithColliders(fingers);
    button.SetCollidersLookup([] { return FingerHelper::FindFingersColliders(Finger::Type::Index); });
}

}  // namespace Game
