/*
 * Turns a sprite into a textured, tinted quad and queues it for drawing. BuildMesh rewrites one
 * cached mesh from the sprite's current size, pivot, rectangle and flips; WorldBounds and
 * CollectDrawItems both go through it, so neither sees stale geometry. CollectDrawItems pairs that
 * mesh with a private material refreshed from the shared one.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(std::make_shared<Material>(Shader::Find("Sprites/Default"), "Sprites-Default"));
}

std::shared_ptr<Mesh> SpriteRenderer::BuildMesh() const {
    if (!_mesh) _mesh = std::make_shared<Mesh>("Sprite");
    _mesh->Clear();
    if (IsNullOrDestroyed(_sprite)) return _mesh;
    const Vector2 size = _sprite->Size(), pivot = _sprite->Pivot();
    // Places the pivot at the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) spans x -1..1 and
    // y -0.5..0.5.
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    const auto tex = _sprite->GetTexture();
    const Rect r = _sprite->GetRect();
    const float tw = tex ? static_cast<float>(tex->Width()) : 1.0f, th = tex ? static_cast<float>(tex->Height()) : 1.0f;
    // Texels to 0..1: a rectangle at x = 32, 32 wide, in a 128-wide texture gives u 0.25..0.5.
    // Flips swap these ends and leave the corners, and so the bounds, alone.
    float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
    if (_flipX) std::swap(u0, u1);
    if (_flipY) std::swap(v0, v1);
    _mesh->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}});
    _mesh->SetUV({{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}});
    _mesh->SetColors({_color, _color, _color, _color});
    // Both triangles run clockwise with x right and y up, so they face the same way.
    _mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    _mesh->RecalculateBounds();
    return _mesh;
}

Bounds SpriteRenderer::WorldBounds() const {
    const auto mesh = BuildMesh();
    const Bounds b = mesh->GetBounds();
    return Bounds(GetTransform()->TransformPoint(b.center),
                  Vector3::Scale(b.extents * 2.0f, GetTransform()->LossyScale()));
}

void SpriteRenderer::CollectDrawItems(std::vector<DrawItem>& items) const {
    if (IsNullOrDestroyed(_sprite) || SharedMaterials().empty() || IsNullOrDestroyed(SharedMaterial())) return;
    const auto mesh = BuildMesh();
    // The sprite's texture goes in a per-renderer copy, leaving the shared material untouched.
    if (!_drawMaterial) _drawMaterial = std::make_shared<Material>(*SharedMaterial());
    // Copied again on each call so that later edits to the shared material show. The texture is
    // set last, or the copied properties could replace it.
    _drawMaterial->CopyPropertiesFromMaterial(*SharedMaterial());
    _drawMaterial->SetShader(SharedMaterial()->GetShader());
    _drawMaterial->SetMainTexture(_sprite->GetTexture());
    DrawItem item;
    // The item holds plain pointers; _mesh and _drawMaterial keep their targets alive after this
    // call returns.
    item.mesh = mesh.get();
    item.material = _drawMaterial.get();
    item.localToWorld = GetTransform()->LocalToWorldMatrix();
    item.layer = GetGameObject()->Layer();
    item.sortingOrder = SortingOrder();
    items.push_back(item);
}

}  // namespace engine
