#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Graphic;
class Material;
}  // namespace engine

namespace Game::Mobile {

/// Scrolls the texture of the UI image beside it (a moving pattern behind a panel): the image gets its own copy of
/// its material, whose main texture offset moves by moveSpeed a second, so other images of that material stay still.
class UIImageOffsetAnim final : public engine::MonoBehaviour {
public:
    engine::Vector2 moveSpeed{1.0f, 1.0f};  ///< texture offset units a second

    /// The image's own material once started (null before, or without an image).
    const std::shared_ptr<engine::Material>& MaterialClone() const { return _materialClone; }

    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(UIImageOffsetAnim, moveSpeed)

private:
    engine::Ref<engine::Graphic> _image;
    std::shared_ptr<engine::Material> _sharedMaterial;
    std::shared_ptr<engine::Material> _materialClone;
};

}  // namespace Game::Mobile
