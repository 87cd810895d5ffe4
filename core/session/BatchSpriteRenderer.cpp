/*
 * Turns the sprite of one object into a quad mesh and shows it through a child object in place of
 * the sprite renderer. The controller first writes UV, then asks for the quad and hands it back
 * with the common material. The disabled sprite renderer remains the source of the current sprite,
 * so later sprite changes are still seen through it.
 */
#include "core/session/BatchSpriteRenderer.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Game {

using engine::Vector2;
using engine::Vector3;

engine::SpriteRenderer* BatchSpriteRenderer::GetSpriteRenderer() {
    // The flag is set whatever the lookup finds, so a missing sprite renderer is remembered too
    // and one added later is not picked up.
    if (!_lookedUp) {
        _lookedUp = true;
        _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    }
    return _spriteRenderer.Get();
}

std::shared_ptr<engine::Sprite> BatchSpriteRenderer::Sprite() {
    engine::SpriteRenderer* renderer = GetSpriteRenderer();
    return renderer ? renderer->GetSprite() : nullptr;
}

std::shared_ptr<engine::Texture> BatchSpriteRenderer::Texture() {
    const auto sprite = Sprite();
    return sprite ? sprite->GetTexture() : nullptr;
}

// Compares sprite pointers, not pictures. Before the first recording the last sprite is null, so
// having a sprite at all counts as a change.
bool BatchSpriteRenderer::IsSpriteUpdated() { return Sprite() != _lastActiveSprite; }

// UV must be set before this call, as it is baked into the mesh. The last quad is destroyed at
// once, so ReplaceDrawing has to follow to give the child the new one.
std::shared_ptr<engine::Mesh> BatchSpriteRenderer::CreateQuad() {
    if (_quad) _quad->Destroy();
    _quad = std::make_shared<engine::Mesh>("BatchedRendererQuad");
    const auto sprite = Sprite();
    // The sprite's own vertices: its rectangle round the pivot, in world units.
    float xMin = std::numeric_limits<float>::max(), yMin = xMin, xMax = -xMin, yMax = -xMin;
    if (sprite) {
        const Vector2 size = sprite->Size(), pivot = sprite->Pivot();
        // Two opposite corners are enough for the extents. A 2 x 1 sprite with pivot (0.5, 0.5)
        // spans x -1..1 and y -0.5..0.5; with pivot (0, 0) it spans 0..2 and 0..1.
        for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 1)}) {
            const float x = (corner.x - pivot.x) * size.x, y = (corner.y - pivot.y) * size.y;
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    } else {
        xMin = yMin = xMax = yMax = 0.0f;
    }
    _quad->SetVertices({Vector3(xMin, yMin, 0), Vector3(xMin, yMax, 0), Vector3(xMax, yMax, 0), Vector3(xMax, yMin, 0)});
    // Corners run bottom left, top left, top right, bottom right. Both triangles wind clockwise
    // and share the diagonal 1-3; the UVs below must keep the same corner order.
    _quad->SetTriangles({0, 1, 3, 2, 3, 1});
    float left = UV.x, right = UV.x + UV.width;
    const float bottom = UV.y, top = UV.y + UV.height;
    if (Flip) std::swap(left, right);
    _quad->SetUV({Vector2(left, bottom), Vector2(left, top), Vector2(right, top), Vector2(right, bottom)});
    _quad->RecalculateBounds();
    return _quad;
}

void BatchSpriteRenderer::ReplaceDrawing(std::shared_ptr<engine::Mesh> quad, std::shared_ptr<engine::Material> material) {
    // Once the child exists only its mesh changes and the material argument is ignored: the
    // controller keeps one material and changes the texture on it.
    if (engine::MeshFilter* filter = _batchFilter.Get()) {
        filter->SetSharedMesh(std::move(quad));
        return;
    }
    if (engine::SpriteRenderer* sprite = GetSpriteRenderer()) sprite->SetEnabled(false);
    auto* child = engine::GameObject::Create("BatchedRenderer", GetTransform());
    child->SetLayer(GetGameObject()->Layer());
    engine::Transform* t = child->GetTransform();
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalScale(Vector3::One());
    // Half turns about x and z together equal one about y: a vertex at x = -1 lands at x = 1 and
    // the quad faces the other way.
    t->SetLocalRotation(Flip ? engine::Quaternion::Euler(180.0f, 0.0f, 180.0f) : engine::Quaternion::Identity());
    auto* filter = child->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(std::move(quad));
    // The engine draws no shadows or light probes, so the batched renderers need nothing switched off.
    auto* renderer = child->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    _batchFilter = filter;
    _batchRenderer = renderer;
}

void BatchSpriteRenderer::OnDestroyed() {
    if (_quad) _quad->Destroy();
    _quad.reset();
}

}  // namespace Game
