#pragma once

#include <memory>
#include <string>

#include "core/scoring/SimilarityResult.h"

namespace engine {
class Texture2D;
}

namespace Zib::ImageProcessing {

/// A texture taking part in a comparison, with whether the developer view previews it.
struct ProcessableTexture {
    std::shared_ptr<engine::Texture2D> texture;
    bool drawPreview = false;

    /// The texture's name; empty without a texture.
    std::string Name() const;
    /// Destroys the texture.
    void Dispose();
};

/// A painted texture and its target, with the score of comparing them.
struct ComparisonItem {
    ProcessableTexture result;
    ProcessableTexture expected;
    SimilarityResult similarityResult;

    /// "<result name> VS <expected name>".
    std::string ToString() const { return result.Name() + " VS " + expected.Name(); }
};

}  // namespace Zib::ImageProcessing
