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
};

}  // namespace engine
