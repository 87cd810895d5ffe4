/*
 * Holds the sky material and ambient light as a service of the current engine, so the settings
 * belong to that engine and not to the process. Getters fall back to no sky and the default
 * ambient when there is no engine or no stored state; setters without an engine drop the value.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

constexpr Color kDefaultAmbient{0.2f, 0.2f, 0.2f, 1.0f};

struct RenderSettingsState {
    std::shared_ptr<Material> skybox;
    bool warned = false;  // about the current sky material (or its absence)
    Color ambient = kDefaultAmbient;
};

}  // namespace

std::shared_ptr<Material> RenderSettings::Skybox() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    const auto* state = engine->FindService<RenderSettingsState>();
    return state ? state->skybox : nullptr;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    if (Engine* engine = Engine::Current()) {
        auto& state = engine->Service<RenderSettingsState>();
        // Compared before the move below empties the argument. A different material, or null in
        // place of one, earns a fresh warning; setting the same one again does not.
        if (state.skybox != material) state.warned = false;
        state.skybox = std::move(material);
    }
}

Color RenderSettings::AmbientLight() {
    Engine* engine = Engine::Current();
    const auto* state = engine ? engine->FindService<RenderSettingsState>() : nullptr;
    return state ? state->ambient : kDefaultAmbient;
}

void RenderSettings::SetAmbientLight(const Color& color) {
    if (Engine* engine = Engine::Current()) engine->Service<RenderSettingsState>().ambient = color;
}

// Returns the sky material only if its shader is supported and marked as a sky, otherwise null,
// warning once until SetSkybox changes the material. The pointer is borrowed from the stored
// shared_ptr, so callers must not keep it across a SetSkybox call.
const Material* RenderSettings::SkyboxToDraw() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    auto& state = engine->Service<RenderSettingsState>();
    const Material* sky = state.skybox.get();
    const Shader* shader = sky ? sky->GetShader() : nullptr;
    if (shader && shader->IsSupported() && shader->Program().sky) return sky;
    if (!state.warned) {
        state.warned = true;
        if (!sky)
            Log::Warning(
                    "A camera clears to the sky, but the scene has no sky material; it clears to its background "
                    "colour");
        else
            Log::Warning("The sky material \"" + sky->Name() + "\" has " +
                         (shader ? "the shader \"" + shader->Name() + "\", which does not draw skies" : "no shader") +
                         "; cameras clear to their background colour");
    }
    return nullptr;
}

}  // namespace engine
