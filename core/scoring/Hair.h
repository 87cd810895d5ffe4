#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/scoring/InteractableMesh.h"
#include "engine/render/Renderer.h"

namespace engine {
class Texture;
}

namespace Game {

struct ResultItem;
struct StartingLook;

/// A hair mesh of a customer: its material reads the hair height (length in red) and the hair colour textures.
class Hair : public InteractableMesh {
public:
    static constexpr std::string_view HairHeightTextureName = "_HairHeight";
    static constexpr std::string_view HairColorTextureName = "_HairColorTex";

    /// Renderers drawn with the hair material (eyebrows, beard pieces).
    std::vector<engine::Ref<engine::Renderer>> sameMaterialRenderers;

    std::vector<engine::Renderer*> SameMaterialRenderers() const override;
    /// The material's "_HairHeight".
    std::shared_ptr<engine::Texture> GetHeightTexture() const { return GetTexture(HairHeightTextureName); }
    /// The material's "_HairColorTex".
    std::shared_ptr<engine::Texture> GetColorTexture() const { return GetTexture(HairColorTextureName); }
    /// Sets "_HairHeight".
    virtual void UpdateHeightTexture(std::shared_ptr<engine::Texture> texture);
    /// Sets "_HairColorTex".
    virtual void UpdateColorTexture(std::shared_ptr<engine::Texture> texture);
    /// Height, then colour, through the two setters above.
    void UpdateHeightAndColorTexture(std::shared_ptr<engine::Texture> heightTexture,
                                     std::shared_ptr<engine::Texture> colorTexture);
    /// The starting look's textures that are set (height first).
    void LoadFromStartingLook(const StartingLook& startingLook);
    /// The result look's height and colour target textures that are set (height first).
    void LoadFromResultLook(const ResultItem& resultLook);
    /// Replaces the same-material list.
    void SetSameMaterialRenderers(std::vector<engine::Ref<engine::Renderer>> renderers) {
        sameMaterialRenderers = std::move(renderers);
    }

    ENGINE_FIELDS_WITH_BASE(Hair, InteractableMesh, sameMaterialRenderers)
};

}  // namespace Game
