/*
 * Gathers the sprites of many renderers under one material and one texture. Each pass filters the
 * list, settles the atlas and every renderer's UV, then builds one quad per distinct sprite and
 * hands it out. The first usable renderer decides for the whole list: whether its sprite is packed
 * selects the atlas, and a change of its sprite triggers the next pass. The material is made once
 * and reused, while a built atlas is replaced on each pass that needs one.
 */
#include "core/session/BatchSpriteRenderersController.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "core/session/BatchSpriteRenderer.h"
#include "engine/content/Resources.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Game {

namespace {

// Drops references that are gone and renderers without a sprite, keeping the order. The code below
// relies on both: it uses sprites without a null check and treats the front entry as decisive.
std::vector<BatchSpriteRenderer*> Live(const std::vector<engine::Ref<BatchSpriteRenderer>>& renderers) {
    std::vector<BatchSpriteRenderer*> live;
    for (const auto& r : renderers)
        if (BatchSpriteRenderer* renderer = r.Get(); renderer && renderer->Sprite()) live.push_back(renderer);
    return live;
}

}  // namespace

BatchSpriteRenderersController::BatchSpriteRenderersController(
        const std::vector<engine::Ref<BatchSpriteRenderer>>& renderers, std::string materialNamePart,
        int renderQueueOffset)
    : _materialNamePart(std::move(materialNamePart)), _renderQueueOffset(renderQueueOffset) {
    InitRenderers(renderers);
}

BatchSpriteRenderersController::~BatchSpriteRenderersController() { OnDestroyed(); }

const std::shared_ptr<engine::Material>& BatchSpriteRenderersController::Material() {
    // Works on a copy, so the packaged material keeps its own queue, name and texture. The offset
    // is added only on creation; adding it on every pass would let it pile up (3000 with offset 5
    // gives 3005, then 3010).
    if (!_material) {
        if (const auto packaged = engine::Resources::Load<engine::Material>("Materials/M_UnlitTransparent"))
            _material = std::make_shared<engine::Material>(*packaged);
        else
            _material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
        // Named and queued when made, so a list that had no sprites at first gets the same material later.
        _material->SetRenderQueue(_material->RenderQueue() + _renderQueueOffset);
        _material->SetName("CustomBatchMat " + _materialNamePart + " (Instance)");
    }
    return _material;
}

void BatchSpriteRenderersController::UpdateAtlasTexture(const std::vector<engine::Ref<BatchSpriteRenderer>>& renderers) {
    const auto live = Live(renderers);
    // Checks one renderer only, which keeps a call without changes cheap; a change in a later
    // renderer alone starts no new pass. The pass records the sprites, so the check is false again
    // until the next change.
    if (live.empty() || !live.front()->IsSpriteUpdated()) return;
    InitRenderers(renderers);
}

void BatchSpriteRenderersController::InitRenderers(const std::vector<engine::Ref<BatchSpriteRenderer>>& renderers) {
    const auto live = Live(renderers);
    if (live.empty()) return;  // nothing to draw: no material either
    // Must come before the loop: it writes the UVs that CreateQuad bakes into the meshes.
    const auto atlas = AtlasTexture(live);
    const auto& material = Material();
    material->SetTexture("_BaseMap", atlas);
    material->SetMainTexture(atlas);
    std::map<const engine::Sprite*, std::shared_ptr<engine::Mesh>> quads;
    for (BatchSpriteRenderer* renderer : live) {
        const auto sprite = renderer->Sprite();
        // The first renderer with a sprite makes its quad and the others reuse it: sprites A, B, A
        // give two quads, the third renderer drawing the first one's.
        auto& quad = quads[sprite.get()];
        if (!quad) quad = renderer->CreateQuad();
        renderer->ReplaceDrawing(quad, material);
    }
}

std::shared_ptr<engine::Texture> BatchSpriteRenderersController::AtlasTexture(
        const std::vector<BatchSpriteRenderer*>& renderers) {
    const auto first = renderers.front()->Sprite();
    if (first->Packed()) {
        // Every sprite is taken to share the first one's atlas.
        const auto atlas = first->GetTexture();
        const float w = atlas ? static_cast<float>(atlas->Width()) : 1.0f;
        const float h = atlas ? static_cast<float>(atlas->Height()) : 1.0f;
        for (BatchSpriteRenderer* renderer : renderers) {
            const auto sprite = renderer->Sprite();
            const engine::Rect r = sprite->GetRect();
            // Texels to atlas fractions: a rectangle at (256, 128) of 64 x 64 in a 1024 x 512
            // atlas becomes (0.25, 0.25, 0.0625, 0.125). Without an atlas the divisor is 1, which
            // avoids dividing by null sizes.
            renderer->UV = engine::Rect(r.x / w, r.y / h, r.width / w, r.height / h);
            renderer->SetLastActiveSprite(sprite);
        }
        return atlas;
    }
    engine::Log::Warning("Creating custom atlas texture. Unwanted behaviour. Try to avoid this. Mb pack to sprite texture "
                         "in editor?");
    // A texture shared by several sprites is packed once. The vector keeps first-seen order,
    // because the packed rectangles are matched to it by index.
    std::unordered_set<const engine::Texture*> seen(16);
    std::vector<const engine::Texture*> textures;
    for (BatchSpriteRenderer* renderer : renderers)
        if (const auto texture = renderer->Texture(); texture && seen.insert(texture.get()).second)
            textures.push_back(texture.get());
    // An atlas built for an earlier set of sprites is drawn no more once this one replaces it: keeping each one
    // would hold 4 MB more for every group the panel has shown.
    for (const auto& old : _textures) old->Destroy();
    _textures.clear();
    auto atlas = std::make_shared<engine::Texture2D>(kAtlasSize, kAtlasSize, engine::TextureFormat::RGBA32, false, false,
                                                     "BatchSpriteRenderersAtlas");
    // The list was just cleared, so it holds at most this one atlas, kept here for OnDestroyed to
    // destroy.
    _textures.push_back(atlas);
    const std::vector<engine::Rect> rects = atlas->PackTextures(textures, kAtlasPadding);
    for (BatchSpriteRenderer* renderer : renderers) {
        const auto sprite = renderer->Sprite();
        const auto texture = sprite->GetTexture();
        const auto it = std::find(textures.begin(), textures.end(), texture.get());
        // The UV covers the sprite's whole texture. A sprite without a texture is not in the list
        // and keeps its earlier UV, but is still recorded as seen.
        if (it != textures.end()) renderer->UV = rects[static_cast<std::size_t>(it - textures.begin())];
        renderer->SetLastActiveSprite(sprite);
    }
    atlas->Apply(false);
    return atlas;
}

// Emptying the list and dropping the material turn a second call, such as the destructor's, into a
// no-op. A packed atlas never enters the list, so it is left alone.
void BatchSpriteRenderersController::OnDestroyed() {
    for (const auto& texture : _textures) texture->Destroy();
    _textures.clear();
    if (_material) _material->Destroy();
    _material.reset();
}

}  // namespace Game
