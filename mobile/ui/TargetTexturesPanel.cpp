/*
 * Pairs textures with images by index up to the shorter list: with three images and two textures,
 * images 0 and 1 change and image 2 does not. An unset image is skipped together with its texture.
 */
#include "mobile/ui/TargetTexturesPanel.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace Game::Mobile {

void TargetTexturesPanel::SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures) {
    const std::size_t n = std::min(previewImages.size(), targetTextures.size());
    for (std::size_t i = 0; i < n; ++i)
        if (engine::RawImage* image = previewImages[i].Get()) image->SetTexture(targetTextures[i]);
}

}  // namespace Game::Mobile
