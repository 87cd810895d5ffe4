#pragma once

#include <memory>

namespace engine {

class Material;

/// Scene-wide render settings of the running engine: the sky material that cameras clearing to the sky show.
/// Without a running engine the sky reads as null and setting it does nothing.
class RenderSettings {
public:
    static std::shared_ptr<Material> Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    /// What a camera clearing to the sky draws this frame: the sky material when its shader is a supported sky
    /// shader, else null, and the camera clears to its background colour. A missing or unusable sky material is
    /// warned about once (again after the sky material changes).
    static const Material* SkyboxToDraw();
};

}  // namespace engine
