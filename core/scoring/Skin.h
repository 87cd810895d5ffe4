#pragma once

#include <memory>
#include <string_view>

#include "core/scoring/InteractableMesh.h"

namespace Game {

/// A skin mesh of a customer (head, arms, body): its material reads the tattoo and tattoo paint textures.
class Skin : public InteractableMesh {
public:
    static constexpr std::string_view TattooTexture = "_TattooTex";
    static constexpr std::string_view TattooColorTexture = "_PaintTex";

    /// The material's "_TattooTex".
    std::shared_ptr<engine::Texture> GetTattooTexture() const { return GetTexture(TattooTexture); }
    /// The material's "_PaintTex".
    std::shared_ptr<engine::Texture> GetTattooPaintTexture() const { return GetTexture(TattooColorTexture); }
    /// Sets "_TattooTex".
    void UpdateTattooTexture(std::shared_ptr<engine::Texture> texture) {
        UpdateTexture(TattooTexture, std::move(texture));
    }
    /// Sets "_PaintTex".
    void UpdateTattooColorTexture(std::shared_ptr<engine::Texture> texture) {
        UpdateTexture(TattooColorTexture, std::move(texture));
    }
    /// Both, tattoo first.
    void UpdateSkinTatooAndColorTexture(std::shared_ptr<engine::Texture> tatooTex,
                                        std::shared_ptr<engine::Texture> tattooColorTex) {
        UpdateTattooTexture(std::move(tatooTex));
        UpdateTattooColorTexture(std::move(tattooColorTex));
    }
    /// The material setter.
    void ApplyMaterial(const std::shared_ptr<engine::Material>& material) { SetMaterial(material); }
};

}  // namespace Game
