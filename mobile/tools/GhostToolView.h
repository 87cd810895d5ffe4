#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace Game::Mobile {

struct MobileActiveToolConfig;

/// Draws one renderer of a tool with the ghost material while the tool works, and with its own materials otherwise.
class GhostToolView final : public engine::MonoBehaviour {
public:
    /// Remembers the renderer's materials and builds the ghost set of the same length.
    void Setup(engine::Renderer* renderer, const MobileActiveToolConfig& config);
    void SetActive(bool ghost);
    bool IsGhost() const { return _ghost; }

private:
    engine::Ref<engine::Renderer> _rend;
    std::vector<std::shared_ptr<engine::Material>> _defaultMats;
    std::vector<std::shared_ptr<engine::Material>> _ghostMats;
    bool _ghost = false;
};

}  // namespace Game::Mobile
