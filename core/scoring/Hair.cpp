/*
 * Puts height and colour textures on the hair material, either given directly or taken from a
 * starting or result look. Every route ends in the two virtual setters, so a subclass that
 * overrides them sees each change made here.
 */
#include "core/scoring/Hair.h"

#include "core/content/CharacterResult.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Game {

std::vector<engine::Renderer*> Hair::SameMaterialRenderers() const {
    std::vector<engine::Renderer*> out;
    // Empty references are dropped, so the list can be shorter than the field and callers get no
    // null entries.
    for (const auto& r : sameMaterialRenderers)
        if (r) out.push_back(r.Get());
    return out;
}

void Hair::UpdateHeightTexture(std::shared_ptr<engine::Texture> texture) {
    UpdateTexture(HairHeightTextureName, std::move(texture));
}

void Hair::UpdateColorTexture(std::shared_ptr<engine::Texture> texture) {
    UpdateTexture(HairColorTextureName, std::move(texture));
}

void Hair::UpdateHeightAndColorTexture(std::shared_ptr<engine::Texture> heightTexture,
                                       std::shared_ptr<engine::Texture> colorTexture) {
    UpdateHeightTexture(std::move(heightTexture));
    UpdateColorTexture(std::move(colorTexture));
}

void Hair::LoadFromStartingLook(const StartingLook& startingLook) {
    // A look without a texture leaves the one already on the material in place.
    if (startingLook.heightTexture) UpdateHeightTexture(startingLook.heightTexture);
    if (startingLook.colorTexture) UpdateColorTexture(startingLook.colorTexture);
}

void Hair::LoadFromResultLook(const ResultItem& resultLook) {
    // These are the target's textures, so the hair then shows the finished style.
    if (resultLook.height.texture) UpdateHeightTexture(resultLook.height.texture);
    if (resultLook.color.texture) UpdateColorTexture(resultLook.color.texture);
}

}  // namespace Game
