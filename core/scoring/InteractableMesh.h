#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class MeshCollider;
class Renderer;
class Texture;
}  // namespace engine

namespace Game {

/// A paintable mesh of a customer (hair or skin): owns a private copy of its renderer's material, shared with
/// the renderers drawn with the same material, and the paint colliders tools project onto.
class InteractableMesh : public engine::MonoBehaviour {
public:
    /// Colour property every customer mesh's shader reads.
    static constexpr std::string_view SkinColorProperty = "_SkinColor";

    bool needConcaveCollider = false;  ///< Init builds concave paint colliders

    /// Whether Init builds concave paint colliders.
    bool NeedConcaveCollider() const { return needConcaveCollider; }
    /// The mesh collider of this object, taken at Init (null without one: tools then find no surface).
    engine::MeshCollider* PaintColliderConvex() const { return _paintColliderConvex.Get(); }
    /// Further renderers that share this mesh's material instance.
    virtual std::vector<engine::Renderer*> SameMaterialRenderers() const { return {}; }
    /// The renderer of this object (looked up on first use).
    engine::Renderer* GetRenderer() const;
    /// The renderer's world bounds (empty without a renderer).
    engine::Bounds Bounds() const;
    /// The private material instance (null before Init).
    const std::shared_ptr<engine::Material>& Material() const { return _material; }
    /// Destroys the current instance, makes a copy of material and gives it to the renderer and every
    /// same-material renderer. Null only destroys the current one.
    void SetMaterial(const std::shared_ptr<engine::Material>& material);
    /// True once Init has run; tools paint only on a ready surface.
    bool IsReady() const { return _isReady; }

    /// Material copy, convex collider, concave colliders when asked, ready.
    virtual void Init();
    /// Destroys the material instance, if any.
    void DestroyMaterial();
    /// Texture property of the material instance (null without one).
    std::shared_ptr<engine::Texture> GetTexture(std::string_view keyword) const;
    /// Sets a texture property of the material instance (nothing without one).
    void UpdateTexture(std::string_view keyword, std::shared_ptr<engine::Texture> texture);
    /// Adds a concave collider to this object and to each same-material renderer's object, in that order.
    void InitConcaveColliders();
    /// Sets "_SkinColor" of the material instance.
    void SetSkinColor(const engine::Color& skinColor);
    /// Activates the object's paintable, when it has one.
    void TryToActivatePaintableTexture();

    ENGINE_FIELDS(InteractableMesh, needConcaveCollider)

protected:
    void OnDestroyed() override;

private:
    mutable engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::MeshCollider> _paintColliderConvex;
    std::shared_ptr<engine::Material> _material;
    bool _isReady = false;
};

}  // namespace Game
