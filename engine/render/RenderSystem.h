#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Camera;

/// The render facility's place in the frame loop, as an engine service: in the Render phase it renders every
/// enabled camera (lowest depth first) through the back end, completes due read-backs and frees idle
/// temporary render textures. Made on first use by cameras, renderers, paintables and read-backs.
class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Makes sure the running engine has the service (does nothing without an engine).
    static void EnsureInstalled();
    /// One frame's rendering (the Render phase calls it).
    void RenderFrame();
    /// Sets what draws over the cameras before the frame is presented (the UI); an empty function clears it.
    void SetOverlayPass(std::function<void()> pass) { _overlayPass = std::move(pass); }

private:
    std::uint64_t _callback = 0;
    std::vector<Camera*> _cameras;  // this frame's cameras, storage kept
    std::function<void()> _overlayPass;
};

}  // namespace engine
