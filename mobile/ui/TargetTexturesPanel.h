#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class Texture;
}  // namespace engine

namespace Game::Mobile {

/// The small pictures of the target look.
class TargetTexturesPanel final : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::RawImage>> previewImages;

    /// Image i shows texture i, for as many as both have; extra images keep what they showed.
    void SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures);

    ENGINE_FIELDS(TargetTexturesPanel, previewImages)
};

}  // namespace Game::Mobile
