#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct RenderSettingsState {
    std::shared_ptr<Material> skybox;
};

}  // namespace

std::shared_ptr<Material> RenderSettings::Skybox() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    const auto* state = engine->FindService<RenderSettingsState>();
    return state ? state->skybox : nullptr;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    if (Engine* engine = Engine::Current()) engine->Service<RenderSettingsState>().skybox = std::move(material);
}

}  // namespace engine
