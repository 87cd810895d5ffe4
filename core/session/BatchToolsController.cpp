#include "core/session/BatchToolsController.h"

#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Game {

BatchToolsController::BatchToolsController(const std::vector<engine::GameObject*>& tools) {
    std::vector<engine::SpriteRenderer*> renderers;
    for (engine::GameObject* tool : tools)
        if (tool)
            for (auto* renderer : tool->GetComponentsInChildren<engine::SpriteRenderer>(true))
                if (renderer->GetSprite() && renderer->GetSprite()->GetTexture()) renderers.push_back(renderer);
    if (renderers.empty()) return;

    const std::shared_ptr<engine::Texture> atlas = renderers.front()->GetSprite()->GetTexture();
    _material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"),
                                                   std::string("CustomBatchMat ") + MaterialNamePart + " (Instance)");
    _material->SetMainTexture(atlas);

    // One quad per sprite and flip, shared by the renderers that show it.
    std::map<std::tuple<const engine::Sprite*, bool, bool>, std::shared_ptr<engine::Mesh>> quads;
    for (engine::SpriteRenderer* renderer : renderers) {
        const auto sprite = renderer->GetSprite();
        if (sprite->GetTexture() != atlas) {
            engine::Log::Warning(
                    "The tool sprite " + sprite->Name() + " is not in the first sprite's atlas; it is drawn on its own",
                    renderer);
            continue;
        }
        auto& quad = quads[{sprite.get(), renderer->FlipX(), renderer->FlipY()}];
        if (!quad) {
            quad = std::make_shared<engine::Mesh>(*renderer->BuildMesh());
            quad->SetName("BatchedRendererQuad");
        }
        auto* child = engine::GameObject::Create("BatchedRenderer", renderer->GetTransform());
        child->SetLayer(renderer->GetGameObject()->Layer());
        child->AddComponent<engine::MeshFilter>()->SetSharedMesh(quad);
        child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(_material);
        renderer->SetEnabled(false);
        ++_batched;
    }
}

BatchToolsController::~BatchToolsController() { OnDestroyed(); }

void BatchToolsController::OnDestroyed() {
    if (_material) _material->Destroy();
    _material.reset();
}

}  // namespace Game
