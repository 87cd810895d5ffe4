#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Material;
class Renderer;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace Game {

/// Base of the brief's picture frames.
class BaseImagePictureFrame : public engine::MonoBehaviour {
public:
    void SetVisible(bool visible) { GetGameObject()->SetActive(visible); }
};

/// One sprite picture.
class SingleImagePictureFrame final : public BaseImagePictureFrame {
public:
    engine::Ref<engine::SpriteRenderer> characterPictureRenderer;

    /// Puts the picture on characterPictureRenderer.
    void Setup(std::shared_ptr<engine::Sprite> targetImage);

    ENGINE_FIELDS(SingleImagePictureFrame, characterPictureRenderer)
};

/// Up to four target pictures in the slots "_MainTex", "_MainTex2", "_MainTex3" and "_MainTex4" of a private copy
/// of its renderer's material, with their number in "_PictureCount"; it owns the pictures and destroys them with itself.
class MultipleImagesPictureFrame : public BaseImagePictureFrame {
public:
    static constexpr int MaxPictures = 4;
    /// The material's picture slots, one distinct property per picture.
    static constexpr std::string_view MainTexProp1 = "_MainTex";
    static constexpr std::string_view MainTexProp2 = "_MainTex2";
    static constexpr std::string_view MainTexProp3 = "_MainTex3";
    static constexpr std::string_view MainTexProp4 = "_MainTex4";
    /// How many of the slots hold a picture (the brief's paper shader lays them out by it).
    static constexpr std::string_view PictureCountProperty = "_PictureCount";

    engine::Ref<engine::Renderer> targetImageRenderer;

    /// A fresh copy of the renderer's own material with picture i in slot i. Pictures past the fourth are logged
    /// and not shown (they are still owned and destroyed with the frame); pictures of an earlier Setup that are not
    /// given again are destroyed.
    void Setup(std::vector<std::shared_ptr<engine::Texture>> targetImages);
    /// The property name of slot index (0 to 3); std::out_of_range otherwise.
    static std::string_view GetMainTexProperty(int index);
    /// Destroys every kept picture.
    void DestroyTargetImages();
    const std::vector<std::shared_ptr<engine::Texture>>& TargetImages() const { return _targetImages; }
    const std::shared_ptr<engine::Material>& GetMaterial() const { return _material; }

    ENGINE_FIELDS(MultipleImagesPictureFrame, targetImageRenderer)

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<engine::Material> _material;
    std::shared_ptr<engine::Material> _sourceMaterial;  // the renderer's own material, which every copy is made from
    std::vector<std::shared_ptr<engine::Texture>> _targetImages;
};

/// The tattoo brief: the pictures and the stencil's design.
class TattooImagePictureFrame final : public MultipleImagesPictureFrame {
public:
    engine::Ref<engine::SpriteRenderer> tattooRenderer;

    /// The base Setup, then the design on tattooRenderer (a null design clears it).
    void Setup(std::vector<std::shared_ptr<engine::Texture>> targetImages,
               std::shared_ptr<engine::Sprite> tattooSprite);
    using MultipleImagesPictureFrame::Setup;
    ENGINE_FIELDS_WITH_BASE(TattooImagePictureFrame, MultipleImagesPictureFrame, tattooRenderer)
};

}  // namespace Game
