#pragma once

#include <memory>

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/render/TextureResources.h"

// How a painted texture is compared with its target; authored inside the expected results.
namespace Game {

/// Colour space of the pixel test.
enum class ComparisonType : int { RGB = 0, HSV = 1, YUV = 2 };
ENGINE_ENUM_NAMES(ComparisonType, RGB, HSV, YUV)

/// Settings shared by the textures of one expected result.
struct SimilaritySettingsCommon {
    int resizeSampleSize = 128;  ///< pixels per side of the square sample every texture is scaled to
    ENGINE_FIELDS(SimilaritySettingsCommon, resizeSampleSize)
};

/// Settings of one compared texture.
struct SimilaritySettingsItem {
    std::shared_ptr<engine::Texture2D> maskTexture;  ///< where to compare: pixels with r + g + b above 10
    float treshold = 0.05f;                          ///< tolerance of the pixel test
    int blurRadius = 4;                              ///< box blur in pixels; 0 or less: none
    ComparisonType comparisonType = ComparisonType::YUV;
    ENGINE_FIELDS(SimilaritySettingsItem, maskTexture, treshold, blurRadius, comparisonType)
};

}  // namespace Game
