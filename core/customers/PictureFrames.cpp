#include "core/customers/PictureFrames.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Game {

std::string_view MultipleImagesPictureFrame::GetMainTexProperty(int index) {
    // Four distinct slots: a third picture gets its own slot instead of replacing the second.
    static constexpr std::string_view slots[MaxPictures] = {MainTexProp1, MainTexProp2, MainTexProp3, MainTexProp4};
    if (index < 0 || index >= MaxPictures) throw std::out_of_range("index: a frame shows at most four pictures");
    return slots[index];
}

void MultipleImagesPictureFrame::Setup(std::vector<std::shared_ptr<engine::Texture>> targetImages) {
    if (targetImageRenderer) {
        // Copied from the renderer's own material, never from the previous copy: that one is destroyed here, and a
        // copy of it would be a destroyed material holding the earlier pictures.
        const auto& shared = targetImageRenderer->SharedMaterial();
        if (shared && shared != _material) _sourceMaterial = shared;
        if (_sourceMaterial) {
            auto copy = std::make_shared<engine::Material>(*_sourceMaterial);
            if (_material) _material->Destroy();
            _material = std::move(copy);
            targetImageRenderer->SetSharedMaterial(_material);
        }
    }
    if (targetImages.size() > static_cast<std::size_t>(MaxPictures))
        engine::Log::Warning(
                "The brief got " + std::to_string(targetImages.size()) + " pictures; the frame shows the first four",
                this);
    if (_material) {
        const int shown = std::min(MaxPictures, static_cast<int>(targetImages.size()));
        for (int i = 0; i < shown; ++i)
            _material->SetTexture(GetMainTexProperty(i), targetImages[static_cast<std::size_t>(i)]);
        _material->SetInt(PictureCountProperty, shown);
    }
    // The frame owns its pictures: the earlier ones it no longer keeps go now rather than with the frame.
    for (auto& image : _targetImages)
        if (image && std::find(targetImages.begin(), targetImages.end(), image) == targetImages.end()) image->Destroy();
    _targetImages = std::move(targetImages);
}

void SingleImagePictureFrame::Setup(std::shared_ptr<engine::Sprite> targetImage) {
    if (characterPictureRenderer) characterPictureRenderer->SetSprite(std::move(targetImage));
}

void TattooImagePictureFrame::Setup(std::vector<std::shared_ptr<engine::Texture>> targetImages,
                                    std::shared_ptr<engine::Sprite> tattooSprite) {
    MultipleImagesPictureFrame::Setup(std::move(targetImages));
    if (tattooRenderer) tattooRenderer->SetSprite(std::move(tattooSprite));
}

void MultipleImagesPictureFrame::DestroyTargetImages() {
    for (auto& image : _targetImages)
        if (image) image->Destroy();
    _targetImages.clear();
}

void MultipleImagesPictureFrame::OnDestroyed() {
    if (_material) _material->Destroy();
    _material.reset();
    DestroyTargetImages();
}

}  // namespace Game
