#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Material;

/// Scene-wide render settings of the running engine: the sky material that cameras clearing to the sky show and the
/// ambient light that lit shaders add to their lights. Without a running engine the sky reads as null, the ambient
/// light as its default and setting either does nothing.
class RenderSettings {
public:
    static std::shared_ptr<Material> Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    /// The ambient light every camera's lit shaders add: linear colour, a lit albedo shows albedo x ambient even
    /// where no light reaches. Default a dim grey (0.2).
    static Color AmbientLight();
    static void SetAmbientLight(const Color& color);
    /// What a camera clearing to the sky draws this frame: the sky material when its shader is a supported sky
    /// shader, else null, and the camera clears to its background colour. A missing or unusable sky material is
    /// warned about once (again after the sky material changes).
    static const Material* SkyboxToDraw();
};

}  // namespace engine
